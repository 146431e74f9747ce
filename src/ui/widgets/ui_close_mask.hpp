#pragma once

#include <string>

#include "engine/core/math/color.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Puts a full-screen mask behind its screen or pop-up, which a tap on the mask then closes. It plays the screen's open
/// and close sounds, and characters are dimmed while any tinted mask is shown.
class UICloseMask : public Component {
 public:
  enum class UIType {
    None,
    UI,           ///< A whole screen: the object carries a widget root.
    SecondaryUI,  ///< Anything else.
  };

  /// Calls `onClose`; without that a screen is closed by the scripts, and anything else is hidden. Unlike a tap it
  /// leads to no close sound.
  void Close();

  UIType uiType() const { return uiType_; }
  /// The close target's name, less "(Clone)".
  const std::string& uiName() const { return uiName_; }

  void Created() override;
  void Enabled() override;
  void FirstTick() override;
  void Disabled() override;

  int depth = -1;
  Ref<SceneObject> closeTarget;    ///< By default the mask's own object.
  Ref<SceneObject> closeOnButton;  ///< Optional: a tap on it closes too.
  bool closeOnClick = true;
  bool soundEnabled = true;
  bool colorEnabled = true;
  float validationDelay = 0.0f;  ///< Seconds after each showing in which nothing closes it.
  Delegate<void()> onClose;

 private:
  static void CountTinted(int change);

  Ref<SceneObject> BuildMask();
  Color MaskColor() const;
  void OnTapped(Ref<SceneObject> tapped);
  void PlaySound(bool opening) const;

  static inline int enabledTimes_ = 0;  ///< The tinted masks that are shown.

  UIType uiType_ = UIType::None;
  std::string uiName_;
  float validationTime_ = 0.0f;
  bool started_ = false;
  bool closeByClick_ = false;
  bool counted_ = false;  ///< This showing is in `enabledTimes_`, whatever `colorEnabled` says by now.
};
ENGINE_ENUM(UICloseMask::UIType, None, UI, SecondaryUI)

}  // namespace quillmoor
