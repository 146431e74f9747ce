#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
class SceneObject;
class Sprite;
class Transform;
}  // namespace engine

namespace quillmoor {

/// What a skill's button shows, as a record that content may carry. The battle buttons keep their own state.
struct SkillInfo {
  int position = 0;  ///< The button's place among the skill buttons.
  Ref<SceneObject> btnSkill;
  Ref<Sprite> btnSkillSprite;
  Ref<Sprite> spriteSkillCD;
  Ref<Transform> skillCDTimeTR;
  Ref<Label> skillCDTimeTxt;
  float skillCDTime = 0.0f;  ///< Seconds.
  int skillID = 0;
  std::string btnSkillSpriteNormal;
  int autoLearnLevel = 0;
};

}  // namespace quillmoor
