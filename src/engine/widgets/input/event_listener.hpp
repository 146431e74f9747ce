#pragma once

#include "engine/core/delegate.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/host/input/key_code.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Turns the `WidgetEvent`s of its object into callbacks, one for each. All get the object first.
class EventListener : public Component {
 public:
  template <class... Args>
  using Callback = Delegate<void(Ref<SceneObject>, Args...)>;

  /// The object's listener, added if it has none.
  static Ref<EventListener> Get(SceneObject& object);

  Callback<bool> onHover;
  Callback<bool> onPress;
  Callback<bool> onSelect;
  Callback<> onClick;
  Callback<> onDoubleClick;
  Callback<> onDragStart;
  Callback<Vector2> onDrag;
  Callback<> onDragEnd;
  Callback<> onDragOver;
  Callback<> onDragOut;
  Callback<Ref<SceneObject>> onDrop;
  Callback<float> onScroll;
  Callback<bool> onTooltip;
  Callback<KeyCode> onKey;
  Callback<> onSubmit;
  Callback<> onDisable;

 protected:
  void Disabled() override;

 private:
  ENGINE_DESCRIBED(EventListener);

  template <auto Member>
  void Relay();
  template <auto Member, class Argument>
  void RelayWith(Argument argument);
};

}  // namespace engine
