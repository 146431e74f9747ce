#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math/color.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace quillmoor {

class UIAnimatedSlider;

/// A character's head plate. Its parts are children found by name, all optional: "HeadIcon", "Name", "Title",
/// "OnlineTitle", "Level", "HP", "SP", "ArmorHP", "Exp" and "SkyArenaIcon". A setter whose part is missing does
/// nothing.
class CharacterHeadInfo : public Component {
 public:
  /// Looks the children up, once. Call it to fill a plate that has never been active.
  void Load();

  void SetColorInfo(std::optional<Color> nameColor, std::optional<Color> hpColor);
  void SetName(std::string_view name);
  void SetTitleName(std::string_view titleName);
  void SetOnlineTitle(std::string_view title);
  void SetLevel(int level);
  /// Names a sprite of the icon's atlas, or a UI texture, which shows once it has loaded.
  void SetHeadIcon(std::optional<std::string_view> headIcon);
  void SetSkyArenaIcon(std::string_view skyIcon);

  /// HP and armour are ignored while the opening fill runs.
  void SetHP(double curHP, double maxHP);
  void SetArmorHP(float curHP, float maxHP);
  void SetSP(float curSP, float maxSP) { proSP_.Update(curSP, maxSP); }
  void SetTP(float curTP, float maxTP) { proTP_.Update(curTP, maxTP); }
  void SetExp(float value);

  /// Shows the plate and fills the HP bar from empty up to this fraction, a whole bar in two seconds.
  void StartOpenAnimation(float targetValue);
  bool isOpenAnimation() const { return isOpenAnimation_; }

  void Created() override { Load(); }

  bool ignoreLvFmt = false;  ///< Shows the level as a plain number instead of asking the scripts for its text.

 private:
  /// A bar with its "current / maximum" label.
  struct Progress {
    static Progress On(Ref<SceneObject> object);
    void Update(double cur, double max) const;

    Ref<ProgressBar> slider;
    Ref<UIAnimatedSlider> anmSlider;
    Ref<Label> label;
    float targetValue = 1.0f;  ///< Where the opening fill stops.
  };

  void StepOpenAnimation();
  void SetOpeningFill(float value) const;

  Ref<Sprite> sprHeadIcon_;
  Ref<TextureWidget> texHeadIcon_;
  Ref<TextureWidget> skyArenaIcon_;
  Ref<Label> labName_;
  Ref<Label> labTitle_;
  Ref<Label> labOnlineTitle_;
  Ref<Label> labLevel_;
  Ref<Sprite> sprHP_;
  Ref<ProgressBar> sliderExp_;
  Progress proHP_;
  Progress proSP_;
  Progress proTP_;  ///< No child is bound to it: plates do not show TP.
  Progress proArmorHP_;
  bool isOpenAnimation_ = false;
  bool isLoaded_ = false;
};

}  // namespace quillmoor
