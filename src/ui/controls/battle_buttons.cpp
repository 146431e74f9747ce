/*
 * Builds the battle bar's buttons and drives them. Creation makes one object for attack, one for
 * dodge and one for each usable skill slot; nothing is updated until the self player is ready and
 * the buttons have been set up. The static functions reach the current bar through a shared
 * reference and do nothing, or answer false, without one.
 */
#include "ui/controls/battle_buttons.hpp"

#include <algorithm>

#include "content/tables/skill_data_manager.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/input/flat_collider.hpp"
#include "ui/controls/battle_button.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {

ENGINE_TYPE(BattleButtons, Component) {
  type.Field("attack", &BattleButtons::attack)
      .Field("dodge", &BattleButtons::dodge)
      .Field("skillsRoot", &BattleButtons::skillsRoot);
}

// Defined here and not in the header, where BattleButton is only declared: the vector of
// unique_ptr needs the complete type to delete its elements.
BattleButtons::BattleButtons() = default;
BattleButtons::~BattleButtons() = default;

void BattleButtons::Created() {
  instance_ = this;
  buttons_.push_back(std::make_unique<BattleButton>(attack, BattleKeyType::Attack));
  buttons_.push_back(std::make_unique<DodgeButton>(dodge));
  if (!skillsRoot) return;

  const Transform& slots = skillsRoot->GetTransform();
  const auto& keys = SkillDataManager::SKILL_KEYS;
  // The child's index picks both the key and the skill slot. A child without a collider gets no
  // button, but the later ones keep their numbers. Children beyond the known keys are ignored.
  for (int slot = 0; slot < slots.ChildCount() && slot < std::ssize(keys); ++slot) {
    const auto collider = UIParts::Within<FlatCollider>(slots.GetChild(slot)->GetObject());
    if (collider) buttons_.push_back(std::make_unique<SkillButton>(collider->GetObject(), keys[slot], slot));
  }
}

void BattleButtons::Destroyed() {
  // A newer bar may have taken the reference already, and it must keep it.
  if (instance_ == this) instance_ = nullptr;
}

void BattleButtons::Setup() {
  for (const auto& button : buttons_) {
    if (button->obj) button->OnSetup();
  }
  initialized_ = true;
}

void BattleButtons::Tick() {
  if (!initialized_) return;
  for (const auto& button : buttons_) {
    // Runs before the visibility test, so a button shown by it is updated in the same frame.
    button->EnableSkill();
    if (button->obj && button->obj->IsActiveInHierarchy()) button->OnUpdate();
  }
}

void BattleButtons::OnSelfPlayerReady() {
  if (instance_) instance_->Setup();
}

void BattleButtons::Lock(bool locked) {
  if (instance_) instance_->locked_ = locked;
}

bool BattleButtons::IsBattleButton(std::string_view name) {
  const auto hasName = [name](const auto& button) { return button->obj && button->obj->GetName() == name; };
  return instance_ && std::ranges::any_of(instance_->buttons_, hasName);
}

bool BattleButtons::IsSkillCastable(BattleKeyType type) {
  if (!instance_) return false;
  const auto button = std::ranges::find(instance_->buttons_, type, &BattleButton::battleKey);
  // A key with no button on the bar counts as not castable.
  return button != instance_->buttons_.end() && (*button)->IsCastable();
}

}  // namespace quillmoor
