/*
 * Lets scripts read and change the health, SP, buffs and data of fighters. ChangeHP and ChangeSP
 * take a difference, so the functions that set a value first subtract the present one. Targets are
 * found in four ways: by name, by object, by player ID, or as the player's own hero, for which
 * CallOnSelf forwards simple calls. A ratio may refer to the maximum or to the present value,
 * depending on the function, so check which one before reusing it.
 */
#include "app/facades/character_helper.hpp"
#include "characters/npc/monster.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/script/binding.hpp"
#include "foundation/util/data_access.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor::CharacterHelper {
namespace {

// Calls a Player member on the player's own hero and drops what it returns. With no such hero the
// call is skipped, which spares each binding its own null test.
template <class Method, class... Args>
void CallOnSelf(Method method, const Args&... args) {
  if (const Ref<Player> self = RoomStatic::GetSelfPlayer()) std::invoke(method, *self, args...);
}

void ChangeCharacterHPByRatio(std::string_view name, float ratio) {
  if (const auto character = Named<FightableCharacter>(name)) {
    // The ratio is of the maximum, and the call needs the difference. With a maximum of 1000, 300
    // left and a ratio of 0.5, the target is 500 and the change +200; with 800 left it is -300.
    character->ChangeHP(ratio * character->maxHP() - character->curHP());
  }
}

// The value is a change and not a target: -50 takes 50 away.
void ChangeCharacterHPByValue(std::string_view name, float value) {
  if (const auto character = Named<FightableCharacter>(name)) character->ChangeHP(value);
}

// A missing hero reads as 0, the same as one with no health left.
double CurrentHP(Ref<Player> hero) { return hero ? hero->curHP() : 0.0; }

double GetPlayerMaxHP(int playerID) {
  const Ref<Player> hero = RoomStatic::GetPlayer(playerID);
  return hero ? hero->maxHP() : 0.0;
}

void SetPlayerHP(float hp) {
  // The argument is the health to end up with: for 400, a hero at 250 is given +150.
  if (const auto self = RoomStatic::GetSelfPlayer()) self->ChangeHP(hp - self->curHP());
}

void SetPlayerSP(float sp) {
  // The same status goes along whether the SP rises or falls.
  if (const auto self = RoomStatic::GetSelfPlayer()) self->ChangeSP(sp - self->curSP(), ChangeStatus::RecSPCommon);
}

// These two ratios are of what the hero has now, not of its maximum.
void SetPlayerHPByRatio(float ratio) {
  // At 600 health a ratio of 0.5 gives 300 - 600 = -300, and a ratio of 1 changes nothing.
  if (const auto self = RoomStatic::GetSelfPlayer()) self->ChangeHP(self->curHP() * ratio - self->curHP());
}

void SetPlayerSPByRatio(float ratio) {
  // Computes a target and leaves the subtraction to SetPlayerSP. With 80 SP and 0.25 the target is
  // 20, so the change passed on is -60.
  if (const auto self = RoomStatic::GetSelfPlayer()) SetPlayerSP(self->curSP() * ratio);
}

void IncreaseSelfHPByRatio(float ratio) {
  // Adds a share of the maximum to whatever is there: 0.2 of 1000 is +200, for a hero at 100 as
  // for one at 700.
  if (const auto self = RoomStatic::GetSelfPlayer()) self->ChangeHP(ratio * self->maxHP());
}

float GetSelfHPRatio() {
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  return self ? self->GetHpRatio() : 0.0f;
}

// Adds up the health of the heroes before dividing, so those with a large maximum weigh more. With
// 100 of 1000 and 500 of 500 the answer is 600 / 1500 = 0.4, not the average of 0.1 and 1. No
// heroes, or a total maximum of zero, gives 0 instead of a division by zero.
float GetPlayerHPRatioAll(int playerID) {
  double current = 0.0;
  double maximum = 0.0;
  for (const Ref<Player>& hero : RoomStatic::GetPlayers(playerID)) {
    current += hero->curHP();
    maximum += hero->maxHP();
  }
  return maximum > 0.0 ? static_cast<float>(current / maximum) : 0.0f;
}

void SetSelfPlayerComboCount(int count) {
  if (const auto self = RoomStatic::GetSelfPlayer()) self->comboCount = count;
}

void RegisterSelfEnhancement(std::string_view key, const ScriptTable& rawData) {
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  if (!self) return;
  // The script's table is read into a record of its own, held by a shared pointer so that the
  // player can keep it after this function returns. The key is what UnregisterSelfEnhancement
  // takes later.
  const auto record = std::make_shared<EncryptedCharacterEnhancement>();
  record->From(rawData);
  self->RegisterEnhancement(key, record);
}

void AddBuffToCharacter(Ref<SceneObject> object, std::string_view effectName, int level, bool fromConfig) {
  const auto character = On(object);
  if (!character) return;
  // The level counts only for buffs from the configuration. The other branch adds a status effect
  // by its name and ignores the level.
  if (fromConfig) {
    character->AddBuff(effectName, level, BuffType::PlayerSkillBuff, object);
  } else {
    character->AddStatusEffect(effectName, object);
  }
}

void AddBuffsToCharacter(Ref<SceneObject> object, const std::vector<std::string>& effectNames, int level,
                         bool fromConfig) {
  for (const std::string& effectName : effectNames) {
    // Empty names are skipped, so a script may pass a list with unused places.
    if (!effectName.empty()) AddBuffToCharacter(object, effectName, level, fromConfig);
  }
}

void AddBuffsToPlayer(int playerID, const std::vector<std::string>& effectNames, int level, bool fromConfig) {
  for (const Ref<Player>& hero : RoomStatic::GetPlayers(playerID)) {
    if (!hero) continue;
    // A hero that waits in its slot would refuse them.
    const ScopeExit restore([hero, wasActivated = std::exchange(hero->isActivated, true)] {
      // The old flag was saved by the same std::exchange that set it to true. It is put back at
      // the end of each hero's turn, also if adding a buff throws. The hero is tested again
      // because the effects run in between.
      if (hero) hero->isActivated = wasActivated;
    });
    // Has to run while the guard above is alive, since the flag is true only until the end of this
    // loop body.
    AddBuffsToCharacter(&hero->GetObject(), effectNames, level, fromConfig);
  }
}

void RelivePlayer(int playerID) {
  // Outside a room there is nobody to revive, and the request is dropped.
  if (BaseRoom::current) BaseRoom::current->RelivePlayer(playerID);
}

void ReliveAllPlayers() {
  if (BaseRoom::current) BaseRoom::current->ReliveAllPlayers();
}

// Refreshes the data the hero already holds. SetPlayerInfoByCharacter below initializes the whole
// player instead.
void UpdatePlayerInfo(int playerID, const ScriptTable& data) {
  if (const auto hero = RoomStatic::GetPlayer(playerID)) hero->playerData.RefreshData(data);
}

void SetPlayerLuaDataByCharacter(Ref<SceneObject> object, const ScriptTable& playerInfo) {
  if (const auto player = On<Player>(object)) player->SetLuaData(playerInfo);
}

void SetPlayerInfoByCharacter(Ref<SceneObject> object, const ScriptTable& playerInfo, const ScriptTable& options) {
  if (const auto player = On<Player>(object)) player->Initialize(playerInfo, options);
}

void SetPlayerInfo(std::string_view name, const ScriptTable& playerInfo, const ScriptTable& options) {
  // A name without a character becomes a null object, which the function called here ignores.
  SetPlayerInfoByCharacter(ObjectOf(Named(name)), playerInfo, options);
}

void UpdateMonsterAttributes(std::string_view name, const ScriptTable& attributes) {
  if (const auto monster = Named<Monster>(name)) monster->UpdateAttributes(attributes);
}

}  // namespace

SCRIPT_TABLE(CharacterHelper) {
  // A member pointer carries no default arguments, so the bindings that use CallOnSelf write out
  // every one, as with 1.0f and true for IncreaseHitsValueSimple. GetSelfHPRatio is about one
  // hero, while GetSelfHPRatioAll pools all those that GetPlayers finds for the player's own ID.
  type.Function("ChangeCharacterHPByRatio", &ChangeCharacterHPByRatio)
      .Function("ChangeCharacterHPByValue", &ChangeCharacterHPByValue)
      .Function("GetPlayerCurrentHP", [](int playerID) { return CurrentHP(RoomStatic::GetPlayer(playerID)); })
      .Function("GetPlayerMaxHP", &GetPlayerMaxHP)
      .Function("SetPlayerHP", &SetPlayerHP)
      .Function("SetPlayerSP", &SetPlayerSP)
      .Function("SetPlayerHPByRatio", &SetPlayerHPByRatio)
      .Function("SetPlayerSPByRatio", &SetPlayerSPByRatio)
      .Function("IncreaseSelfHPByRatio", &IncreaseSelfHPByRatio)
      .Function("GetSelfHPValue", [] { return CurrentHP(RoomStatic::GetSelfPlayer()); })
      .Function("GetSelfHPRatio", &GetSelfHPRatio)
      .Function("GetPlayerHPRatioAll", &GetPlayerHPRatioAll)
      .Function("GetSelfHPRatioAll", [] { return GetPlayerHPRatioAll(BaseRoom::GetSelfPlayerID()); })
      .Function("SetPlayerFuryRatio", [](float ratio) { CallOnSelf(&Player::SetFuryRatio, ratio); })
      .Function("SetPlayerFuryValue", [](float value) { CallOnSelf(&Player::SetFuryValue, value); })
      .Function("FillSkillsHitsValue", [] { CallOnSelf(&Player::IncreaseHitsValueSimple, 1.0f, true); })
      .Function("ResetPlayerAssistSkills", [] { CallOnSelf(&Player::ResetAssistSkills); })
      .Function("SetSelfPlayerComboCount", &SetSelfPlayerComboCount)
      .Function("RegisterSelfEnhancement", &RegisterSelfEnhancement)
      .Function("UnregisterSelfEnhancement",
                [](std::string_view key) { CallOnSelf(&Player::UnregisterEnhancement, key); })
      .Function("AddBuffToCharacter", &AddBuffToCharacter)
      .Function("AddBuffsToCharacter", &AddBuffsToCharacter)
      .Function("AddBuffsToPlayer", &AddBuffsToPlayer)
      .Function("LevelUp", [] { CallOnSelf(&Player::OnLevelUp); })
      .Function("OnEffectItemPicked",
                [](std::string_view effectName) { CallOnSelf(&Player::OnEffectItemPicked, effectName); })
      .Function("OnSPBallPicked", [] { CallOnSelf(&Player::OnSPBallPicked); })
      .Function("RelivePlayer", &RelivePlayer)
      .Function("ReliveAllPlayers", &ReliveAllPlayers)
      .Function("UpdatePlayerInfo", &UpdatePlayerInfo)
      .Function("SetPlayerLuaDataByCharacter", &SetPlayerLuaDataByCharacter)
      .Function("SetPlayerInfoByCharacter", &SetPlayerInfoByCharacter, nullptr)
      .Function("SetPlayerInfo", &SetPlayerInfo, nullptr)
      .Function("SwitchTutorialPlayerInfo",
                [](const ScriptTable& data) { CallOnSelf(&Player::SwitchTutorialPlayerInfo, data); })
      .Function("UpdateMonsterAttributes", &UpdateMonsterAttributes);
}

}  // namespace quillmoor::CharacterHelper
