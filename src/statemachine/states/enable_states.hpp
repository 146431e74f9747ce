#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

enum class EnableMode { NoChange, Enable, Disable };
ENGINE_ENUM(EnableMode, NoChange, Enable, Disable)

/// What to do to an object's colliders and renderers.
struct ChangeOption {
  void ApplyTo(Character& character) const;

  EnableMode colliderMode = EnableMode::NoChange;
  EnableMode rendererMode = EnableMode::NoChange;
};

/// Switches colliders and renderers as it starts and ends: a character's own, or else all of the object and below it.
class EnableState : public AnimationBasedState {
 public:
  bool changeAtStart = false;
  ChangeOption startOption;
  bool changeAtEnd = false;
  ChangeOption endOption;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  void Change(const ChangeOption& option);

  Ref<Character> character_;
  std::optional<std::vector<Ref<Collider>>> colliders_;
  std::optional<std::vector<Ref<Renderer>>> renderers_;
};

/// The same as a state of a character, with all that those can do.
class CharacterEnableState : public CharacterBaseState {
 public:
  bool changeAtStart = false;
  ChangeOption startOption;
  bool changeAtEnd = false;
  ChangeOption endOption;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  void Change(const ChangeOption& option);
};

}  // namespace quillmoor
