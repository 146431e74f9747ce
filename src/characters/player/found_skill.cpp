/*
 * Lends out skill records from a shared list of spares. The list grows only when more results are
 * alive at once than ever before. It has no lock, so lookups must stay on one thread.
 */
#include "characters/player/found_skill.hpp"

namespace quillmoor {
namespace {

std::vector<std::unique_ptr<SkillInitiativeData>>& Spares() {
  static std::vector<std::unique_ptr<SkillInitiativeData>> spares;
  return spares;
}

}  // namespace

FoundSkill::FoundSkill() {
  if (Spares().empty()) Spares().push_back(std::make_unique<SkillInitiativeData>());
  data_ = std::move(Spares().back());
  Spares().pop_back();
}

FoundSkill::~FoundSkill() {
  // A result that was moved from holds no record and so gives none back; its new holder does.
  if (data_) Spares().push_back(std::move(data_));
}

FoundSkill FoundSkill::OfState(std::string_view stateName, Ref<Player> player) {
  FoundSkill skill;
  skill.found_ = SkillDataManager::GetSkillInitiativeData(stateName, player, *skill.data_);
  return skill;
}

FoundSkill FoundSkill::InSlot(int slotIndex, Ref<Player> player) {
  FoundSkill skill;
  skill.found_ = SkillDataManager::GetEquippedSkillData(slotIndex, player, *skill.data_);
  return skill;
}

FoundSkill FoundSkill::WithID(int skillID, int level, Ref<Player> player) {
  FoundSkill skill;
  skill.found_ = SkillDataManager::GetSkillInitiativeData(skillID, level, player, *skill.data_);
  return skill;
}

}  // namespace quillmoor
