/*
 * Describes the fields of SkillInfo to the engine by name, so that content can carry the record.
 * The strings are separate from the C++ names: renaming a member does not change its key.
 */
#include "ui/skill_info.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(SkillInfo) {
  type.Field("position", &SkillInfo::position)
      .Field("btnSkill", &SkillInfo::btnSkill)
      .Field("btnSkillSprite", &SkillInfo::btnSkillSprite)
      .Field("spriteSkillCD", &SkillInfo::spriteSkillCD)
      .Field("skillCDTimeTR", &SkillInfo::skillCDTimeTR)
      .Field("skillCDTimeTxt", &SkillInfo::skillCDTimeTxt)
      .Field("skillCDTime", &SkillInfo::skillCDTime)
      .Field("skillID", &SkillInfo::skillID)
      .Field("btnSkillSpriteNormal", &SkillInfo::btnSkillSpriteNormal)
      .Field("autoLearnLevel", &SkillInfo::autoLearnLevel);
}

}  // namespace quillmoor
