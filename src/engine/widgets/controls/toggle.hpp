#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// A check box or, in a group, a radio button.
class Toggle : public Component {
 public:
  bool GetValue() const { return value_; }
  void SetValue(bool value);

  int group = 0;               ///< Other than 0, switching on switches off the enabled toggles of the same group.
  bool canBeNone = false;      ///< Lets a click switch off the one that is on in a group.
  Ref<SceneObject> checkmark;  ///< Active while the toggle is on.
  Event<> onChange;            ///< Also raised once at the start, so that listeners take on the first value.

 protected:
  void Enabled() override;
  void FirstTick() override { onChange(); }
  void Disabled() override;

 private:
  ENGINE_DESCRIBED(Toggle);

  void OnClick();

  bool value_ = false;
};

}  // namespace engine
