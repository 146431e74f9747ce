// The buffs that a hero starts with, those that its skills add, and what the scripts say about buffs.
#include "characters/fighter/skill_hits.hpp"
#include "characters/player/found_skill.hpp"
#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "foundation/util/data_access.hpp"
#include "framework/lua_function_helper.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

/// Adds up the bonuses that the scripts report for one hit. It is tracked, so a report that comes too late is lost.
class BuffBonusSum : public Tracked {
 public:
  // Both characters are held by reference, so a sum must not outlive the call that creates it.
  BuffBonusSum(const Character& self, const Character& other) : self_(self), other_(other) {}

  // Here checkSelf picks whose buffs are searched, the hero's own or the other fighter's. Bonuses
  // are added, not multiplied: reports of 0.1 and 0.2 give 0.3 when both buffs are present, and
  // 0.1 when only the first is.
  void Report(std::string_view buffID, float damBonus, bool checkSelf) {
    if ((checkSelf ? self_ : other_).ContainsStatusEffect(buffID)) total += damBonus;
  }

  float total = 0.0f;

 private:
  const Character& self_;
  const Character& other_;
};

}  // namespace

// Runs for the local player's own hero with valid data. After a reconnect into a running battle it
// adds nothing.
void Player::GenerateInitialBuffs() {
  const CharacterSyncManager& hub = CharacterSyncManager::Instance();
  if ((hub.roomBattleStarted && hub.isReconnected) || !isSelf() || !playerData.isValid()) return;
  AddCareerBuffs();
  AddPassiveSkillBuffs();
}

void Player::AddCareerBuffs() {
  const auto careerBuffs = playerData.luaData["careerBuffs"].AsOr<ScriptTable>();
  if (!careerBuffs) return;
  for (const Value& element : careerBuffs.Elements()) {
    if (const auto buff = element.AsOr<ScriptTable>()) {
      // Career buffs carry BuffType::None, which keeps them apart from the skill buffs that
      // RegenerateInitialBuffs removes by type.
      AddBuff(CommonExtern::GetString(buff, "name"), CommonExtern::GetInt(buff, "level"), BuffType::None, GetObject());
    }
  }
}

void Player::AddPassiveSkillBuffs() {
  std::vector<int> guardianPetIDs;
  for (const SkillDataManager::SkillKey key : SkillDataManager::GetPassiveSkills(this)) {
    const auto passive = SkillDataManager::GetSkillPassiveData(key);
    if (!passive) continue;
    if (passive->guardianPetID != 0) guardianPetIDs.push_back(passive->guardianPetID);
    for (const SkillPassiveData::EffectInfo& effect : passive->statusEffects) {
      AddBuff(effect.effectName, effect.level, BuffType::PlayerSkillBuff, GetObject());
    }
  }
  // The pet ids of all passive skills are gathered first and requested in one call, which is left
  // out when no skill names a pet.
  if (!guardianPetIDs.empty()) RoomStatic::RequestGuardianPets(guardianPetIDs, *this);
}

void Player::RegenerateInitialBuffs() {
  if (!isSelf() || !playerData.isValid()) return;
  RemoveBuffs(BuffType::PlayerSkillBuff);
  GenerateInitialBuffs();
}

// The order matters: the skill cache goes before the new data comes in, and the buffs are rebuilt
// last because they are read from playerData.
void Player::SwitchTutorialPlayerInfo(const ScriptTable& lt) {
  SkillDataManager::ClearPlayerSkillCache();
  SetLuaData(lt);
  RegenerateInitialBuffs();
}

bool Player::GenerateStatusEffectByStateName(std::string_view stateName, int prevFrame, int curFrame,
                                             Ref<FightableCharacter> owner) {
  const auto skill = FoundSkill::OfState(stateName, this);
  // This reads skill without a check, which holds only because the return statement below tests
  // skill before passing the lambda on. The buff lands on owner, while the level comes from this
  // hero's skill.
  const auto add = [&](const std::string& effectName) {
    return owner->AddBuff(effectName, skill->level, BuffType::PlayerSkillBuff, GetObject(), {}, true);
  };
  return skill && SkillHits::GenerateStatusEffects(*skill, stateName, prevFrame, curFrame, *this, add);
}

void Player::RemoveStatusEffectByStateName(std::string_view stateName, int curFrame, Ref<FightableCharacter> owner) {
  if (const auto skill = FoundSkill::OfState(stateName, this)) SkillHits::RemoveStatusEffects(*skill, curFrame, *owner);
}

float Player::CalcDamageBonusByBuffsOnAttacking(FightableCharacter& defender) {
  BuffBonusSum sum(*this, defender);
  // The scripts call Report on the local sum while this call runs, and the total is read
  // afterwards. With no matching buff it stays 0.
  SkillDataManager::HandleDamBonusByBuffsOnAttacking(this, {&sum, &BuffBonusSum::Report});
  return sum.total;
}

float Player::CalcDamageBonusByBuffsOnAttacked(FightableCharacter& attacker) {
  BuffBonusSum sum(*this, attacker);
  SkillDataManager::HandleDamBonusByBuffsOnAttacked(this, {&sum, &BuffBonusSum::Report});
  return sum.total;
}

bool Player::TestAdditionalStatusEffectImmnueImpl(std::string_view effectName) {
  return SkillDataManager::TestBuffImmune(effectName, this);
}

float Player::GetBuffTimeBonus(std::string_view effectName) {
  return SkillDataManager::GetBuffTimeBonus(effectName, this);
}

// Without a script function to ask, the level is 1.
int Player::GetBuffLevel() {
  const auto ask = LuaFunctionHelper::GetCurrHeroBuffLevel;
  return ask ? ask(playerID(), playerData.luaData).ToInt() : 1;
}

int Player::GetBuffLevelByStateName(std::string_view stateName) {
  const auto skill = FoundSkill::OfState(stateName, this);
  // A state that belongs to none of the hero's skills gets its level from the base class.
  return skill ? skill->level : FightableCharacter::GetBuffLevelByStateName(stateName);
}

}  // namespace quillmoor
