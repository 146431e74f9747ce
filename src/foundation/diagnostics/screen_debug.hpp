#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// One message of the on-screen list, wrapped to a width.
struct LogElement {
  struct Style {
    int fontSize;
    Color color;
  };

  LogElement(std::string content, LogLevel level, float width);

  void SetHpos(float y) { rect.y = y; }
  /// Draws it, in a debug GUI hook, with the list scrolled down by `scroll`.
  void Render(float scroll = 0.0f) const;

  std::string content;
  Style style;
  Rect rect;
};

/// Lists the logged errors in the top left quarter of the screen, following the newest.
class ScreenDebug : public Component {
 public:
  static constexpr std::size_t kMaxEntries = 200;  ///< Older ones have long scrolled out of sight.

  /// Ignores warnings and plain messages.
  void HandleLog(std::string_view message, std::string_view stackTrace, LogLevel level);

  const std::deque<LogElement>& logList() const { return logList_; }
  Rect scrollRect() const { return {0.0f, 0.0f, screenWidth_, totalheight_}; }
  Vector2 scrollview() const { return scrollview_; }

  void FirstTick() override;
  void Disabled() override { listener_.reset(); }
  void DebugGui() override;

  bool showLog = true;

 private:
  void Listen();

  float screenWidth_ = 0.0f;  ///< Half the screen's, as is the height.
  float screenHeight_ = 0.0f;
  Rect viewRect_;
  Rect buttonRect_;
  std::deque<LogElement> logList_;
  float totalheight_ = 0.0f;
  Vector2 scrollview_;
  bool folded_ = false;
  std::optional<Log::Listener> listener_;
};

}  // namespace quillmoor
