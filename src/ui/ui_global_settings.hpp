#pragma once

#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/scene/component.hpp"
#include "foundation/vocabulary/audio_records.hpp"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace quillmoor {

/// The designers' settings for the UI. It also plays the click sound of buttons, toggles and tabs.
class UIGlobalSettings : public Component {
 public:
  struct ColorInfo {
    Color friendName{1.0f, 1.0f, 1.0f, 1.0f};
    Color friendHP{0.0f, 1.0f, 0.0f, 1.0f};
    Color opponentName{1.0f, 0.0f, 0.0f, 1.0f};
    Color opponentHP{1.0f, 0.0f, 0.0f, 1.0f};
  };

  struct FlowSetting {
    std::string atlasName;
    AssetRef<Texture> frameTexture;
    float speedX = 0.0f;
    float speedY = 0.0f;
  };

  struct ReminderSetting {
    AssetRef<SceneObject> prefab;  ///< The badge. It must be named "Reminder" to be found again.
  };

  struct CloseMaskLook {
    std::string name;  ///< Of the mask's object.
    std::string atlas;
    std::string sprite;
    Color defaultColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color colorForUI{1.0f, 1.0f, 1.0f, 1.0f};
    Color colorForSecondaryUI{1.0f, 1.0f, 1.0f, 1.0f};
  };

  struct UIEffectSetting {
    float timeInteval = 5.0f;  ///< Seconds of rest between two sweeps of the flowing light.
    int flowTimes = 2;         ///< Passes of the light in one sweep.
  };

  struct UIOptions {
    ColorInfo colorInfo;
    std::vector<FlowSetting> flowSettings;
    ReminderSetting reminderSetting;
    Color hpBarBgColor{0.5f, 0.0f, 0.0f, 1.0f};
    /// Of the stacked layers of an HP bar, in turn.
    std::vector<Color> hpBarColors{
        {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.92156863f, 0.015686275f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}};
    CloseMaskLook closeMask;
    std::vector<AssetRef<Material>> blackEquipMaterials;
    UIEffectSetting uiEffectSetting;
    std::string hpBarFormatStr = "{0} / {1}";
    std::string hpBarFormatStrWithShield = "{0}+{1} / {2}";
    bool enableSkillShowFury = true;
    bool enableSkillShowAssist = true;
  };

  struct CloseMaskSounds {
    FmodAudioClip openUI;
    FmodAudioClip closeUI;
    FmodAudioClip openSecondaryUI;
    FmodAudioClip closeSecondaryUI;
  };

  struct SoundOptions {
    /// Plays nothing for an object that has a sound of its own.
    void PlayClickSound(const SceneObject& clicked) const;

    FmodAudioClip clickTab;
    FmodAudioClip clickButton;
    FmodAudioClip clickToggle;
    CloseMaskSounds closeMask;
  };

  struct FunctionOptions {
    AssetRef<SceneObject> functionLockRoot;  ///< Its children are the lock overlays, by name.
  };

  /// The one created last.
  static inline Ref<UIGlobalSettings> Instance;
  /// The options of `Instance`, or the defaults while there is none.
  static const UIOptions& Options();

  /// Null when the atlas has none.
  const FlowSetting* GetUIFlowSetting(std::string_view atlasName) const;

  static void SafePlaySound(const FmodAudioClip& clip);

  void Created() override;

  UIOptions uiOptions;
  SoundOptions soundOptions;
  FunctionOptions functionOptions;
};

}  // namespace quillmoor
