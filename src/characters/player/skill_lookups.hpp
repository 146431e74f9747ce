#pragma once

#include "content/tables/skill_data_manager.hpp"
#include "engine/core/delegate.hpp"
#include "engine/script/script_table.hpp"

namespace quillmoor {
class Player;
}

/// The questions about one player's skills. Only the scripts know the answers, so each question is put to them once for
/// each player and the answer is kept, an empty one too, until that player's cache is dropped.
/// A lookup that fills a record leaves it alone when it gives false, and allocates nothing once the record is warm.
namespace quillmoor::SkillDataManager {

using BuffBonusCallback = Delegate<void(std::string_view buffID, float damBonus, bool checkSelf)>;

using GetSkillIDByStateNameDelegate = Delegate<Value(std::string_view stateName, int heroID, ScriptTable playerInfo)>;
using GetAttackSkillInfoDelegate = Delegate<Value(int attackIndex, int heroID, ScriptTable playerInfo)>;
using GetDodgeSkillInfoDelegate = Delegate<Value(int dodgeType, int heroID, ScriptTable playerInfo)>;
using GetSkillModeDelegate = Delegate<Value(int skillID, ScriptTable playerInfo)>;
using GetBuffTimeBonusDelegate = Delegate<Value(std::string_view buffID, ScriptTable playerInfo)>;
using TestBuffImmnueDelegate = Delegate<bool(std::string_view buffID, ScriptTable playerInfo)>;
using HandleDamBonusByBuffsDelegate = Delegate<void(ScriptTable playerInfo, BuffBonusCallback report)>;

// The scripts set these.
inline GetSkillIDByStateNameDelegate getSkillIDByStateName;
inline GetAttackSkillInfoDelegate getAttackSkillInfo;
inline GetDodgeSkillInfoDelegate getDodgeSkillInfo;
inline GetSkillModeDelegate getSkillMode;
inline GetBuffTimeBonusDelegate getBuffTimeBonus;
inline TestBuffImmnueDelegate testBuffImmune;
inline HandleDamBonusByBuffsDelegate handleDamBonusByBuffsOnAttacking;
inline HandleDamBonusByBuffsDelegate handleDamBonusByBuffsOnAttacked;

/// Copies the row, and corrects the copy for the player, if one is given. A missing row is logged as an error.
bool GetSkillInitiativeData(int skillID, int level, Ref<Player> player, SkillInitiativeData& data);
bool GetSkillInitiativeData(std::string_view skillStateName, Ref<Player> player, SkillInitiativeData& data);
bool GetAttackSkillData(int attackIndex, Ref<Player> player, SkillInitiativeData& data);
/// `dodgeType` is the number of a `DodgeType`.
bool GetDodgeSkillData(int dodgeType, Ref<Player> player, SkillInitiativeData& data);
bool GetEquippedSkillData(int slotIndex, Ref<Player> player, SkillInitiativeData& data);

/// 0 when the state performs no skill.
int GetSkillID(std::string_view skillStateName, Ref<Player> player);
std::shared_ptr<SkillBasicData> GetSkillBasicData(std::string_view skillStateName, Ref<Player> player);
std::shared_ptr<SkillAIData> GetSkillAIData(std::string_view skillStateName, Ref<Player> player);
bool IsAssistSkill(std::string_view skillStateName, Ref<Player> player);

int GetEquippedSkillCount(Ref<Player> player);
/// -1 while there are no scripts to ask.
int GetEquippedSkillSlotIndex(int skillID, Ref<Player> player);
int GetMaxSPRequirementBySkillConfig(Ref<Player> player);
std::vector<SkillKey> GetPassiveSkills(Ref<Player> player);

/// Asked anew every time.
bool TestBuffImmune(std::string_view buffID, Ref<Player> player);
float GetBuffTimeBonus(std::string_view buffID, Ref<Player> player);
/// The scripts report any number of bonuses before these return.
void HandleDamBonusByBuffsOnAttacking(Ref<Player> player, const BuffBonusCallback& callback);
void HandleDamBonusByBuffsOnAttacked(Ref<Player> player, const BuffBonusCallback& callback);
void CallHandleDamBonusByBuffsCallback(const BuffBonusCallback& callback, std::string_view buffID, float damBonus,
                                       bool checkSelf);

void ClearPlayerSkillCache();
void RemoveSkilCache(Ref<Player> player);

/// The last two equipped slots hold the skills of the assist heroes, who wait in hero slots 2 and 3.
inline constexpr int kAssistSkillSlots[] = {3, 4};
constexpr bool IsAssistSlot(int slotIndex) {
  return slotIndex == kAssistSkillSlots[0] || slotIndex == kAssistSkillSlots[1];
}

}  // namespace quillmoor::SkillDataManager
