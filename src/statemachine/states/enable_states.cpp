/*
 * Turns colliders and renderers on or off when a state starts and again when it ends. Each moment
 * has its own flag and option, and the end applies endOption as configured: the earlier condition
 * is not remembered or restored. EnableState works through the object's character if there is one
 * and otherwise on gathered component lists, while CharacterEnableState works only through the
 * character.
 */
#include "statemachine/states/enable_states.hpp"

#include "characters/entity/character.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

namespace {

template <class T>
void Switch(const std::vector<Ref<T>>& parts, EnableMode mode) {
  if (mode == EnableMode::NoChange) return;
  for (const Ref<T>& part : parts) {
    // Entries whose component is gone are skipped.
    if (part) part->SetEnabled(mode == EnableMode::Enable);
  }
}

}  // namespace

ENGINE_RECORD(ChangeOption) {
  type.Field("colliderMode", &ChangeOption::colliderMode).Field("rendererMode", &ChangeOption::rendererMode);
}

ENGINE_TYPE(EnableState, AnimationBasedState) {
  type.Field("changeAtStart", &EnableState::changeAtStart)
      .Field("startOption", &EnableState::startOption)
      .Field("changeAtEnd", &EnableState::changeAtEnd)
      .Field("endOption", &EnableState::endOption);
}

ENGINE_TYPE(CharacterEnableState, CharacterBaseState) {
  type.Field("changeAtStart", &CharacterEnableState::changeAtStart)
      .Field("startOption", &CharacterEnableState::startOption)
      .Field("changeAtEnd", &CharacterEnableState::changeAtEnd)
      .Field("endOption", &CharacterEnableState::endOption);
}

void ChangeOption::ApplyTo(Character& character) const {
  // The two modes are independent, so one option can hide a character and leave its colliders
  // alone.
  if (colliderMode != EnableMode::NoChange) character.EnableCollider(colliderMode == EnableMode::Enable);
  if (rendererMode != EnableMode::NoChange) character.EnableRender(rendererMode == EnableMode::Enable);
}

void EnableState::Init(AIBehaviors& fsm, const InitParam* param) {
  AnimationBasedState::Init(fsm, param);
  // The component lists are gathered only when there is no character, and before the start option,
  // which needs one or the other.
  if (!FindOnce(character_, fsm)) {
    UtilEx::GetComponentsInChildrenAndAssignOnce(fsm.GetObject(), colliders_);
    UtilEx::GetComponentsInChildrenAndAssignOnce(fsm.GetObject(), renderers_);
  }
  if (changeAtStart) Change(startOption);
}

void EnableState::StateEnded(AIBehaviors& fsm) {
  // Applied before the base class ends the state, the reverse of the order in Init.
  if (changeAtEnd) Change(endOption);
  AnimationBasedState::StateEnded(fsm);
}

void EnableState::Change(const ChangeOption& option) {
  // A character takes the whole change, and the lists are then not touched.
  if (character_) return option.ApplyTo(*character_);
  if (colliders_) Switch(*colliders_, option.colliderMode);
  if (renderers_) Switch(*renderers_, option.rendererMode);
}

void CharacterEnableState::Init(AIBehaviors& fsm, const InitParam* param) {
  // Has to come first: `character_` belongs to the base class, and Change does nothing while it is
  // empty.
  CharacterBaseState::Init(fsm, param);
  if (changeAtStart) Change(startOption);
}

void CharacterEnableState::StateEnded(AIBehaviors& fsm) {
  if (changeAtEnd) Change(endOption);
  CharacterBaseState::StateEnded(fsm);
}

void CharacterEnableState::Change(const ChangeOption& option) {
  if (character_) option.ApplyTo(*character_);
}

}  // namespace quillmoor
