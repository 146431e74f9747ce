/*
 * Exposes the hero class, its input controller and the skill lookups to scripts, by pairing a
 * string with a C++ member or function. Scripts see only the strings, so these stay fixed, odd
 * spellings included, when a C++ member is renamed; changing one breaks the scripts that use it.
 * How an entry is registered decides what a script may do: fields can be assigned, while read-only
 * fields and properties without a setter can only be read. Skill data travels through a record
 * that the script creates, hands to a lookup and then reads.
 */
#include "characters/appearance/character_customization.hpp"
#include "characters/player/player.hpp"
#include "characters/player/player_controller.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/script/binding.hpp"
#include "statemachine/player/player_states.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "ui/input/ui_joystick.hpp"
#include "ui/input/ui_rotator.hpp"

namespace quillmoor {

// Needs a registration of its own because Player hands out its `initOptions` as an object of this
// type.
SCRIPT_CLASS(Player::InitOptions) {
  type.Field("forceEnableCharInfo", &Player::InitOptions::forceEnableCharInfo)
      .Function("From", &Player::InitOptions::From);
}

// The chained blocks below all add to the same `type`; the splits only group the entries. None of
// the methods registered here is one that Player overrides, so a script that needs such a method
// has to reach it through what is registered for the base class.
SCRIPT_CLASS(Player) {
  // `aiEnabled` is not symmetric: the setter writes only the flag, while the getter also gives
  // false when there is no main camera, so a script can set true and read back false. `cooldown`
  // goes through a lambda because the player holds it in a `unique_ptr`, which cannot be copied
  // out; the dereference relies on that pointer never being null. Assigning `isActivated` changes
  // what `interactive()` reports but runs none of `Activate` or `Deactivate`.
  type.Constant("TIME_SCALE_ON_DEAD", Player::TIME_SCALE_ON_DEAD)
      .Constant("TIME_SCALE_DURATION_ON_DEAD", Player::TIME_SCALE_DURATION_ON_DEAD)
      .Property("playerID", &Player::playerID)
      .Property("heroID", &Player::heroID)
      .Property("heroSlotIndex", &Player::heroSlotIndex, &Player::SetHeroSlotIndex)
      .Property("aiEnabled", &Player::aiEnabled, &Player::SetAIEnabled)
      .Property("isSelf", &Player::isSelf)
      .Property("resourceCacheable", &Player::resourceCacheable)
      .Property("isAttacking", &Player::isAttacking)
      .Property("targetToDodge", &Player::targetToDodge)
      .Property("cooldown", [](Player& self) { return Value(self).Part(*self.cooldown); })
      .ReadOnlyField("playerData", &Player::playerData)
      .ReadOnlyField("initOptions", &Player::initOptions)
      .ReadOnlyField("customization", &Player::customization)
      .Field("dodgeDetectionRange", &Player::dodgeDetectionRange)
      .Field("statusEffectOnRelive", &Player::statusEffectOnRelive)
      .Field("playerAudioInfo", &Player::playerAudioInfo)
      .Field("fxOnRide", &Player::fxOnRide)
      .Field("heroClassFXDatas", &Player::heroClassFXDatas)
      .Field("isActivated", &Player::isActivated)
      .Field("movable", &Player::movable)
      .Field("isCastingSkillManually", &Player::isCastingSkillManually)
      .Field("freeSkill", &Player::freeSkill)
      .Field("selfHPRatioDelegate", &Player::selfHPRatioDelegate)
      .Field("onCalcNetworkRole", &Player::onCalcNetworkRole)
      .Field("onDeadStateEnd", &Player::onDeadStateEnd)
      .Field("onEnableBaseFXs", &Player::onEnableBaseFXs);

  // A member pointer carries no default arguments, so the trailing values here supply them again:
  // `nullptr` for the options of `Initialize` and for the callback of `SetupComstomization`,
  // `false` for `force`. Keep them in step with the header. With no arguments `Initialize` takes
  // the first overload; with a table alone it takes the second, with empty options.
  type.Function("Initialize", Overload<>(&Player::Initialize))
      .Function("Initialize", Overload<const ScriptTable&, const ScriptTable&>(&Player::Initialize), nullptr)
      .Function("SetLuaData", &Player::SetLuaData)
      .Function("IsValidPlayer", &Player::IsValidPlayer)
      .Function("IsRemote", &Player::IsRemote)
      .Function("IsRobot", &Player::IsRobot)
      .Function("Activate", &Player::Activate)
      .Function("Deactivate", &Player::Deactivate)
      .Function("TrySwitchToNextHero", &Player::TrySwitchToNextHero)
      .Function("RelivePlayer", &Player::RelivePlayer, false)
      .Function("OnLevelUp", &Player::OnLevelUp)
      .Function("OnSPBallPicked", &Player::OnSPBallPicked)
      .Function("OnEffectItemPicked", &Player::OnEffectItemPicked)
      .Function("ResetNetworkID", &Player::ResetNetworkID)
      .Function("ApplyLastSyncedStateOnBuilding", &Player::ApplyLastSyncedStateOnBuilding)
      .Function("SetupComstomization", &Player::SetupComstomization, nullptr)
      .Function("OnBuildCompleted", &Player::OnBuildCompleted);

  // Some of these differ only in what they skip. `SetPosition` writes the transform directly,
  // whereas `SetPositionSafe` teleports through the move agent. `LockCharacterAISimple` calls the
  // base class version, so the self player's battle keys are not let go. `EnableAI`, unlike
  // assigning `aiEnabled`, also starts or stops the watch for attacks to dodge.
  type.Function("SetMovable", &Player::SetMovable)
      .Function("IsSelfMoving", &Player::IsSelfMoving)
      .Function("ResetMoveSpeed", &Player::ResetMoveSpeed)
      .Function("SetPositionSafe", &Player::SetPositionSafe)
      .Function("SetPosition", &Player::SetPosition)
      .Function("ChangeRotation", &Player::ChangeRotation)
      .Function("GetMoveToState", &Player::GetMoveToState)
      .Function("LockCharacterAISimple", &Player::LockCharacterAISimple)
      .Function("EnableAI", &Player::EnableAI)
      .Function("ClearDodge", &Player::ClearDodge)
      .Function("PlayLockTargetFX", &Player::PlayLockTargetFX)
      .Function("StopLockTargetFX", &Player::StopLockTargetFX);

  // `SetSkillFree` writes the same flag as the `freeSkill` field, so either way works.
  type.Function("OnCastSkill", &Player::OnCastSkill)
      .Function("ResetSkillCooldown", &Player::ResetSkillCooldown)
      .Function("GetSkillCooldown", &Player::GetSkillCooldown)
      .Function("SetupCoolDownData", &Player::SetupCoolDownData)
      .Function("SetSkillFree", &Player::SetSkillFree)
      .Function("IsForbidenSkill", &Player::IsForbidenSkill)
      .Function("HasAssistChainTarget", &Player::HasAssistChainTarget)
      .Function("GenerateInitialBuffs", &Player::GenerateInitialBuffs)
      .Function("RegenerateInitialBuffs", &Player::RegenerateInitialBuffs)
      .Function("SwitchTutorialPlayerInfo", &Player::SwitchTutorialPlayerInfo);

  // `HasHeroClassFXs` tells whether there are effect records, not whether an effect is playing.
  // The index for `StopHeroClassFX` is that of the record in `heroClassFXDatas`.
  type.Function("HasHeroClassFXs", &Player::HasHeroClassFXs)
      .Function("StopHeroClassFXs", &Player::StopHeroClassFXs)
      .Function("StopHeroClassFX", &Player::StopHeroClassFX)
      .Function("EnableGuardianPets", &Player::EnableGuardianPets)
      .Function("SetBathInfo", &Player::SetBathInfo)
      .Function("ResetFloatingPivots", &Player::ResetFloatingPivots);
}

// `locked` has no setter, so a script changes it through `Lock`.
SCRIPT_CLASS(PlayerController) {
  type.ReadOnlyField("current", &PlayerController::current)
      .ReadOnlyField("joystick", &PlayerController::joystick)
      .ReadOnlyField("rotator", &PlayerController::rotator)
      .Property("locked", &PlayerController::locked)
      .Function("Lock", &PlayerController::Lock)
      .Function("Stop", &PlayerController::Stop)
      .Function("SetJoystickMode", &PlayerController::SetJoystickMode);
}

// The record that a script hands to the lookups below.
SCRIPT_CLASS(SkillInitiativeData) {
  using Skill = SkillInitiativeData;
  // The constructor is there because `GetSkillInitiativeData` takes the record by non-const
  // reference, so the script has to make one first. The fields are read-only: a script can pass
  // the record on, for instance to `OnCastSkill`, but cannot alter a cost or a cooldown in it.
  type.Constructor<Skill>()
      .ReadOnlyField("skillID", &Skill::skillID)
      .ReadOnlyField("level", &Skill::level)
      .ReadOnlyField("stateName", &Skill::stateName)
      .ReadOnlyField("cdTime", &Skill::cdTime)
      .ReadOnlyField("spRequirement", &Skill::spRequirement)
      .ReadOnlyField("furyRequirement", &Skill::furyRequirement)
      .ReadOnlyField("hitsRequirement", &Skill::hitsRequirement)
      .ReadOnlyField("maxStoreTimes", &Skill::maxStoreTimes);
}

// Has no constructor here: scripts read keys that they are given and do not build them.
SCRIPT_CLASS(SkillDataManager::SkillKey) {
  type.ReadOnlyField("skillID", &SkillDataManager::SkillKey::skillID)
      .ReadOnlyField("level", &SkillDataManager::SkillKey::level);
}

// A table, not a class, since SkillDataManager is a namespace of free functions and variables and
// has no instances.
SCRIPT_TABLE(SkillDataManager) {
  using namespace SkillDataManager;
  using Text = std::string_view;
  using Hero = Ref<Player>;
  // `Overload` picks one signature where a name has several, as a bare address would be ambiguous.
  // The names that start in lower case are assignable variables, and some differ from a function
  // only in that letter, such as `getBuffTimeBonus` and `GetBuffTimeBonus`; the case must be kept
  // or the two entries would collide.
  type.Function("GetSkillInitiativeData", Overload<int, int, Hero, SkillInitiativeData&>(&GetSkillInitiativeData))
      .Function("GetSkillInitiativeData", Overload<Text, Hero, SkillInitiativeData&>(&GetSkillInitiativeData))
      .Function("GetSkillBasicData", Overload<Text, Hero>(&GetSkillBasicData))
      .Function("GetSkillAIData", Overload<Text, Hero>(&GetSkillAIData))
      .Function("GetSkillID", &GetSkillID)
      .Function("GetAttackSkillData", &GetAttackSkillData)
      .Function("GetDodgeSkillData", &GetDodgeSkillData)
      .Function("GetEquippedSkillData", &GetEquippedSkillData)
      .Function("GetEquippedSkillCount", &GetEquippedSkillCount)
      .Function("GetEquippedSkillSlotIndex", &GetEquippedSkillSlotIndex)
      .Function("GetPassiveSkills", &GetPassiveSkills)
      .Function("GetMaxSPRequirementBySkillConfig", &GetMaxSPRequirementBySkillConfig)
      .Function("IsAssistSkill", &IsAssistSkill)
      .Function("TestBuffImmune", &TestBuffImmune)
      .Function("GetBuffTimeBonus", &GetBuffTimeBonus)
      .Function("HandleDamBonusByBuffsOnAttacking", &HandleDamBonusByBuffsOnAttacking)
      .Function("HandleDamBonusByBuffsOnAttacked", &HandleDamBonusByBuffsOnAttacked)
      .Function("CallHandleDamBonusByBuffsCallback", &CallHandleDamBonusByBuffsCallback)
      .Function("ClearPlayerSkillCache", &ClearPlayerSkillCache)
      .Function("RemoveSkilCache", &RemoveSkilCache)
      .Field("getSkillIDByStateName", &getSkillIDByStateName)
      .Field("getAttackSkillInfo", &getAttackSkillInfo)
      .Field("getDodgeSkillInfo", &getDodgeSkillInfo)
      .Field("getSkillMode", &getSkillMode)
      .Field("getBuffTimeBonus", &getBuffTimeBonus)
      .Field("testBuffImmune", &testBuffImmune)
      .Field("handleDamBonusByBuffsOnAttacking", &handleDamBonusByBuffsOnAttacking)
      .Field("handleDamBonusByBuffsOnAttacked", &handleDamBonusByBuffsOnAttacked);
}

}  // namespace quillmoor
