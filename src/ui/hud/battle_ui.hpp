#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "ui/hud/texts/hp_change_ui_config.hpp"
#include "ui/hud/ui_dialogue_3d_handler.hpp"

namespace engine {
class Label;
class Sprite;
class Tween;
}  // namespace engine

namespace quillmoor {

class CharacterHeadInfo;
class FightableCharacter;
class HUDText;
class Player;
class Reward;
class UIFollowTarget;

/// Turns the battle's events into widgets over the scene: head plates, floating texts, tips, drop labels, gold tips,
/// markers and speech bubbles. Nobody calls it; it listens from creation to destruction, also while it is hidden.
/// Widgets go under the `HUDRoot` and are known by the object that they belong to. An event about an unknown object, or
/// one that needs a template which is not set, is ignored.
class BattleUI : public Component {
 public:
  static constexpr char DEFAULT_TITLE[] = "";

  void Created() override;
  void Destroyed() override;

  /// Emitters, each with a `HUDText`: for changes of HP, SP and TP, and for status effects.
  AssetRef<SceneObject> floatingTextPrefab, buffTextPrefab;
  /// Plates for heroes and for all others: a `CharacterHeadInfo` over "Name", "Level", "HP" with an alpha tween, and
  /// "Cast" with a tween that fills it.
  AssetRef<SceneObject> floatingCharInfoPrefab, floatingMonInfoPrefab;
  AssetRef<SceneObject> floatingCharGoldTipsPrefab;  ///< Has "Gold", a sprite with tweens, and the label "Gold/Amount".
  Ref<SceneObject> dropItemInfoPrefab;               ///< Lives in the HUD itself; its copies go beside it.
  AssetRef<SceneObject> tipTextPrefab;
  AssetRef<SceneObject> playerDeadPositionPrefab;
  AssetRef<SceneObject> dialogue3DPrefab;
  HPChangeUIConfig hpChangeUIConifg;

 private:
  template <class T>
  using ByObject = std::unordered_map<Ref<SceneObject>, T>;

  struct FloatingCharInfo {
    void OnEnterPool() {}

    Ref<SceneObject> instance;
    Ref<FightableCharacter> character;
    Ref<UIFollowTarget> followTarget;
    Ref<CharacterHeadInfo> headInfo;
    Ref<SceneObject> goName, goHP, goCast;
    Ref<Tween> hpTweenAlpha, castTween;
    bool showName = false;
  };

  struct Emitter {
    Ref<SceneObject> instance;
    Ref<UIFollowTarget> followTarget;
    Ref<HUDText> hudText;
  };

  struct FloatingCharGoldTips {
    Ref<SceneObject> instance;
    Ref<UIFollowTarget> followTarget;
    Ref<Sprite> goldSprite;
    Ref<Label> goldAmount;
    std::vector<Ref<Tween>> goldTweeners;
  };

  struct TipTextInfo {
    Ref<SceneObject> instance;
    Ref<UIFollowTarget> followTarget;
    Ref<Label> lable;
  };

  /// Null for an unknown object, or when its widget has gone with the HUD root.
  template <class T>
  static T* Find(ByObject<T>& widgets, Ref<SceneObject> go) {
    const auto found = widgets.find(go);
    return found != widgets.end() && found->second.instance ? &found->second : nullptr;
  }
  template <class T>
  static void Remove(ByObject<T>& widgets, Ref<SceneObject> go) {
    if (const auto entry = widgets.extract(go)) Destroy(entry.mapped().instance);
  }

  /// None without a template.
  static Ref<SceneObject> AddHUDChild(Ref<SceneObject> prefab);
  static void Replay(Ref<Tween> tween);
  void InitHUD() const;
  void Listen(bool listen);
  void OnShowBattleUI(bool show) { GetObject().SetActive(show); }

  // Head plates.
  FloatingCharInfo* FindPlate(Ref<SceneObject> go);
  void OnAddFloatingCharInfo(Ref<SceneObject> go, Ref<Transform> target);
  void OnRemoveCharInfo(Ref<SceneObject> go);
  void OnEnableCharInfo(Ref<SceneObject> go, bool enabled);
  void OnDisableCharInfoHP(Ref<SceneObject> go);
  void OnEnableCharInfoCast(Ref<SceneObject> go, bool enable, float duration);
  void OnSetCharacterFloatingNameColor(Ref<SceneObject> go, Color color);
  void OnSetOnlineTitle(Ref<SceneObject> go, const std::string& onlineTitle);
  void ShowFloatingDetail(Ref<SceneObject> go);
  static void SetCharacterHeadColorInfo(const FloatingCharInfo& info);
  static void FillHeroPlate(const FloatingCharInfo& info, Player& hero);

  // Floating texts.
  void OnAddFloatingText(Ref<SceneObject> go, Ref<Transform> target);
  void OnRemoveFloatingText(Ref<SceneObject> go);
  void OnChangeHPFloatingText(Ref<SceneObject> go, const HPChangeArgs& args);
  void OnAddBuffFloationgText(Ref<SceneObject> go, const HPChangeArgs& args);
  void OnResistDamageByInvincibleFloatingText(Ref<SceneObject> go);
  static void AddEmitter(ByObject<Emitter>& emitters, Ref<SceneObject> prefab, Ref<SceneObject> go,
                         Ref<Transform> target);
  static void Emit(const Emitter* emitter, std::string_view text, int fontSize);
  void ShowFloatingText(Ref<SceneObject> go, std::string_view text, int fontSize);
  void ShowBuffText(Ref<SceneObject> go, std::string_view text, int fontSize);
  const std::string& ColorCodeOf(HPChangeValueType type) const;

  // Tips, markers and drop labels.
  void OnAddTipText(Ref<SceneObject> go, Ref<Transform> target);
  void OnRemoveTipText(Ref<SceneObject> go) { Remove(tipTextMap_, go); }
  void OnShowTipText(Ref<SceneObject> go, const std::string& text);
  void OnSpawnPlayerDeadPosition(Vector3 pos, const std::string& name);
  void OnAddDropItemInfo(Ref<Reward> dropItem, Ref<Transform> pivot);
  void OnRemoveDropItemInfo(Ref<Reward> dropItem);

  // Gold tips.
  void OnAddFloatingCharGoldTips(Ref<SceneObject> go, Ref<Transform> target);
  void OnRemoveCharGoldTips(Ref<SceneObject> go) { Remove(floatingCharGoldTipsMap_, go); }
  void OnShowFloatingCharGoldTips(Ref<SceneObject> go, const std::string& spriteName, const std::string& goldAmount);
  void OnHideFloatingCharGoldTips(Ref<SceneObject> go) { OnEnableCharGoldTips(go, false); }
  void OnEnableCharGoldTips(Ref<SceneObject> go, bool enabled);

  ByObject<std::shared_ptr<FloatingCharInfo>> floatingCharInfoMap_;
  ByObject<Emitter> floatingTexts_;
  ByObject<Emitter> buffTexts_;
  ByObject<FloatingCharGoldTips> floatingCharGoldTipsMap_;
  ByObject<TipTextInfo> tipTextMap_;
  std::unordered_map<Ref<Reward>, Ref<SceneObject>> dropItemInfos_;
  UIDialogue3DHandler dialogue3DHandler_;
};

/// Marks the battle screen of stages against monsters.
class BattlePveUI : public Component {};

}  // namespace quillmoor
