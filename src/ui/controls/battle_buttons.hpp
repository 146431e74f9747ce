#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"
#include "foundation/vocabulary/battle_key_type.hpp"

namespace quillmoor {

class BattleButton;

/// The battle screen's attack, dodge and skill buttons. They do nothing until the self player is ready. The static
/// operations are safe when there is no bar.
class BattleButtons : public Component {
 public:
  BattleButtons();
  ~BattleButtons() override;

  static bool HasInstance() { return static_cast<bool>(instance_); }
  static void OnSelfPlayerReady();
  /// A locked bar drops releases as well as presses, so whoever locks it also clears the battle keys.
  static void Lock(bool locked);
  static bool IsLocked() { return instance_ && instance_->locked_; }
  /// Whether the object of one of the buttons has this name.
  static bool IsBattleButton(std::string_view name);
  static bool IsSkillCastable(BattleKeyType type);

  void Created() override;
  void Tick() override;
  void Destroyed() override;

  Ref<SceneObject> attack;
  Ref<SceneObject> dodge;
  /// Has a child for each equip slot, in order. The button is the first object with a flat collider in that child.
  Ref<SceneObject> skillsRoot;

 private:
  void Setup();

  static inline Ref<BattleButtons> instance_;

  std::vector<std::unique_ptr<BattleButton>> buttons_;
  bool initialized_ = false;
  bool locked_ = false;
};

}  // namespace quillmoor
