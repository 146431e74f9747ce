#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Sends every widget event of its object on to another, and tells that one's listeners when it is switched on or off.
class UIForwardAllEvents : public Component {
 public:
  void Enabled() override;
  void Disabled() override;

  Ref<SceneObject> target;
  // Without a target, enabling looks for this path below this screen.
  std::string targetRoot;
  std::string targetName;

 private:
  ENGINE_DESCRIBED(UIForwardAllEvents);

  template <const std::string_view& Message>
  void Forward();
  template <const std::string_view& Message, class Argument>
  void ForwardWith(Argument argument);
  void Send(std::string_view message, const Value& argument);

  std::string_view forwarding_;  ///< The message on its way, which a ring of forwarders would bring back.
};

}  // namespace quillmoor
