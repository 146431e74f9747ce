#pragma once

#include <string_view>

/// The named messages that touches and keys send to every component of an object. A component takes one by listing it
/// in its description, `type.Message(WidgetEvent::press, &Door::OnPress)`, and may send it on to another object.
namespace engine::WidgetEvent {

inline constexpr std::string_view hover = "OnHover";    ///< bool: the mouse has come over the object, or left it.
inline constexpr std::string_view press = "OnPress";    ///< bool: down or up, both to the object that was pressed.
inline constexpr std::string_view select = "OnSelect";  ///< bool: an object is selected by being pressed.
inline constexpr std::string_view click = "OnClick";
inline constexpr std::string_view doubleClick = "OnDoubleClick";  ///< Follows the second click.
inline constexpr std::string_view dragStart = "OnDragStart";
inline constexpr std::string_view drag = "OnDrag";  ///< Vector2: screen pixels since the last one.
inline constexpr std::string_view dragEnd = "OnDragEnd";
inline constexpr std::string_view dragOver = "OnDragOver";  ///< To an object that a dragging finger comes over.
inline constexpr std::string_view dragOut = "OnDragOut";    ///< To an object that a dragging finger leaves.
inline constexpr std::string_view drop = "OnDrop";          ///< The dragged object, to the one it is let go over.
inline constexpr std::string_view scroll = "OnScroll";      ///< float: a tenth for each notch of the wheel.
inline constexpr std::string_view tooltip = "OnTooltip";    ///< bool: the mouse has come to rest, or moved on.
inline constexpr std::string_view text = "OnText";          ///< UTF-8 text as typed, to the selected object.
inline constexpr std::string_view key = "OnKey";            ///< KeyCode, to the selected object.
inline constexpr std::string_view submit = "OnSubmit";      ///< Return, to the selected object.

// Never sent by the engine, which has hooks for these. Whoever forwards an object's events uses them to tell the
// target's listeners, without really switching anything.
inline constexpr std::string_view enable = "OnEnable";
inline constexpr std::string_view disable = "OnDisable";

}  // namespace engine::WidgetEvent
