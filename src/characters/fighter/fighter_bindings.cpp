/*
 * Exposes the fighter, its hit record and its enhancement to scripts. The helpers at the top turn
 * what a script can pass, such as loose arguments, tables and functions, into the structures that
 * the C++ methods take, and turn out-parameters and pointers into values that a script can keep.
 * The SCRIPT_CLASS blocks then register members under their script names, either directly or
 * through such a helper. Attributes come from shared list macros, so one added to a list reaches
 * scripts without a change here.
 */
#include "characters/combat/attack_context.hpp"
#include "characters/combat/character_attack_controller.hpp"
#include "characters/combat/damage.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "content/tables/skill_data.hpp"
#include "content/tables/status_effect_data.hpp"
#include "engine/script/binding.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/vocabulary/combat/skill_detail.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/logics/enhancements/battle_enhancement_logic.hpp"
#include "statuseffects/status_effect_ex.hpp"
#include "ui/hud/character_head_info.hpp"
#include "ui/hud/texts/hp_change_args.hpp"

namespace quillmoor {
namespace {

using Fighter = FightableCharacter;
using Text = std::string_view;

// The plain form, which hands over no synced change. The braces fill the options by position, so
// their order must follow the fields of the options structure. A field inserted in the middle of
// that structure has to be inserted in the same place in all three HP wrappers.
double ChangeHP(Fighter& self, double amount, Ref<Fighter> maker, ChangeStatus status, Text buffName,
                bool ignoreDeadState, double minHP, bool ignoreRecBonus, bool force, bool ignoreInteractive) {
  return self.ChangeHP(amount, {maker, status, buffName, ignoreDeadState, minHP, force, ignoreInteractive});
}

// The form for a script that applies a change worked out elsewhere. `isSyncing` decides whether
// `syncedHP` and `syncedChange` count at all: with false they are dropped and the call equals the
// plain form, while with true and a `syncedHP` of 80 the method is handed 80 as the resulting HP.
// `syncedChange` may be nil even then, which leaves the size of the change unstated.
double ChangeSyncedHP(Fighter& self, double amount, Ref<Fighter> maker, ChangeStatus status, Text buffName,
                      bool ignoreDeadState, bool isSyncing, double syncedHP, std::optional<double> syncedChange,
                      double minHP, bool ignoreRecBonus, bool force, bool ignoreInteractive) {
  // The synced pair is wrapped in an optional because the conditional needs one type for both
  // branches; a bare SyncedChange and nullopt have none in common.
  return self.ChangeHP(amount, {maker, status, buffName, ignoreDeadState, minHP, force, ignoreInteractive},
                       isSyncing ? std::optional(SyncedChange<double>{syncedHP, syncedChange}) : std::nullopt);
}

double ChangeHPDefensively(Fighter& self, double amount, Ref<Fighter> maker, ChangeStatus status, Text buffName,
                           bool ignoreDeadState, double minHP, bool force, bool ignoreInteractive) {
  return self.ChangeHPDefensively(amount, {maker, status, buffName, ignoreDeadState, minHP, force, ignoreInteractive});
}

// Builds the synced pair from loose arguments as the HP form does. The order differs from the
// method's own: `ignoreInteractive` comes last for scripts but third for
// FightableCharacter::ChangeSP, so the two lists must not be matched up by position.
void ChangeSP(Fighter& self, float amount, ChangeStatus status, bool isSyncing, float syncedSP,
              std::optional<float> syncedChange, bool ignoreInteractive) {
  self.ChangeSP(amount, status, ignoreInteractive,
                isSyncing ? std::optional(SyncedChange<float>{syncedSP, syncedChange}) : std::nullopt);
}

// One wrapper serves both OnAttacking and OnAttacked: the method is a template argument, so each
// use yields a plain function with the same script signature. `self` is the fighter that gets the
// report. The record built from the loose values is a temporary that ends with the call, so a
// method that wants to keep it has to copy it.
template <auto report>
void ReportHit(Fighter& self, Fighter& other, Text attackStateName, AttackType attackType,
               AttackSkillType attackSkillType, float actualAttack, double damage, double actualDamage,
               double shieldResistDamage, ChangeStatus status, int projectileID) {
  (self.*report)(other, {attackStateName, attackType, attackSkillType, actualAttack, damage, actualDamage,
                         shieldResistDamage, status, projectileID});
}

/// `bonuses` is a list of {buffName, bonus}, which is copied.
void RegisterTimeBonuses(Fighter& self, Text key, const std::vector<ScriptTable>& bonuses) {
  // The list is handed over in a shared pointer of its own, so later edits to the script's tables
  // have no effect until the bonuses are registered again. An empty list is registered too, as a
  // key without bonuses.
  const auto copy = std::make_shared<Fighter::TimeBonuses>();
  for (const ScriptTable& entry : bonuses)
    copy->push_back({CommonExtern::GetString(entry, "buffName"), CommonExtern::GetFloat(entry, "bonus")});
  self.RegisterExtraBuffTimeBonusRef(key, copy);
}

/// A script describes a hit by the three things that the conditions of an enhancement ask about.
AttackContext DescribedHit(const ScriptTable& hit) {
  // Fields other than the three set below keep the defaults of AttackContext. A condition that
  // came to depend on another field would see that default here, whatever the script put in its
  // table.
  AttackContext context;
  context.attackType = static_cast<AttackType>(CommonExtern::GetInt(hit, "attackType"));
  context.attackSkillType = static_cast<AttackSkillType>(CommonExtern::GetInt(hit, "attackSkillType"));
  context.projectileID = CommonExtern::GetInt(hit, "projectileID");
  return context;
}

auto CalcBattleEnhancement(Fighter& self, bool isAttacking, const ScriptTable& hit, Fighter& other,
                           AttackDetailFlag flag) {
  // An out-parameter that the call below fills in. Each call allocates a new one, so a script may
  // keep an earlier result without seeing it change. The script gets three results in a fixed
  // order: this sum, then `data`, then `tagData`.
  const auto sum = std::make_shared<Fighter::Enhancement>();
  const auto shown = self.CalcBattleEnhancement(isAttacking, DescribedHit(hit), other, flag, *sum);
  return std::tuple(sum, shown.data, shown.tagData);
}

float CalcCritEnhancement(Fighter& self, bool isAttacking, const ScriptTable& hit, Fighter& other,
                          AttackDetailFlag flag) {
  // Only the table needs translating; the result is a plain number and goes back as it is.
  return self.CalcCritEnhancement(isAttacking, DescribedHit(hit), other, flag);
}

/// Gives the target that the character has locked on to.
Ref<Fighter> OnPreAttack(Fighter& self, PreAttackContext::DirMode dirMode) {
  // The context carries values both ways: `dirMode` goes in, and OnPreAttack may leave a
  // `lockedTarget` in it. It ends with this call, so anything else the method writes into it does
  // not reach the script.
  PreAttackContext context;
  context.dirMode = dirMode;
  self.OnPreAttack(context);
  return context.lockedTarget;
}

auto TryGetSkillDetail(Fighter& self, Text stateName, int attackIndex) {
  // Held in a shared pointer so that the script can keep the detail after this call returns.
  const auto detail = std::make_shared<SkillDetail>();
  const bool found = self.TryGetSkillDetailByStateName(stateName, attackIndex, *detail);
  // The detail is handed over only when it was found, so a script never gets one that the method
  // did not vouch for. For a state name without a skill the results are false and null, and the
  // script must test the first before it reads the second.
  return std::tuple(found, found ? detail : nullptr);
}

std::optional<PlayerAudioInfo> GetPlayerAudioInfos(Fighter& self) {
  // The pointer may be null. Going through an optional turns null into nil, and copying the value
  // frees the script from the lifetime of the original.
  const PlayerAudioInfo* infos = self.GetPlayerAudioInfos();
  return infos ? std::optional(*infos) : std::nullopt;
}

std::vector<AudioInfo> GetExtraAudioInfos(Fighter& self) {
  const auto infos = self.GetExtraAudioInfos();
  // Copies the elements, so the script's list does not change or end with the fighter's own.
  return {infos.begin(), infos.end()};
}

/// A script's corrector takes the value and gives the corrected one; nil leaves it as it is.
template <class T>
void Correct(const ScriptFunction& correct, T& value) {
  // The value is overwritten in place. With 40 going in, a script that returns 25 leaves 25, and
  // one that returns nil leaves 40. A returned 0 counts as a correction and replaces the 40, since
  // only an empty optional falls back to the old value.
  value = correct.Call<std::optional<T>>(value).value_or(value);
}

/// One for hits also takes, and may give, the name of the status effect that absorbed the damage.
void Correct(const ScriptFunction& correct, double& damage, Text& buffName) {
  // The script gets copies of both values, so its corrections can come back only as results, and
  // these are read in the same order: damage first, name second.
  const Value arguments[] = {damage, buffName};
  std::vector<Value> results = correct.CallForAll(arguments);
  // Makes the list exactly two long, so that both places can be read however many results the
  // script gave. A script that returns only 30 sets the damage to 30 and keeps the name; one that
  // returns nil and a name keeps the damage and changes the name.
  results.resize(2);
  if (!results[0].IsNone()) damage = results[0].ToDouble();
  // The name is only borrowed, and has to outlive this call.
  static std::set<std::string> names;
  // Elements of a std::set stay where they are when others are added, and nothing is erased from
  // this one, so a view of a stored name stays valid. Inserting a name that is already there
  // yields the stored one, so each different name takes room once. A result that is not text
  // leaves the name alone.
  if (results[1].IsText()) buffName = *names.insert(results[1].ToString()).first;
}

// Assigning a function replaces whatever the corrector held, handlers added from C++ included,
// instead of joining it. Assigning nil only clears.
template <auto corrector>
void SetCorrector(Fighter& self, ScriptFunction correct) {
  (self.*corrector).Clear();
  // The lambda holds its own copy of the script function, so the function stays callable for as
  // long as the corrector keeps the lambda. The number of arguments that the corrector passes
  // picks the overload: a single value goes to the general Correct, and a damage with a name goes
  // to the one for hits.
  if (correct) self.*corrector += [correct](auto&... values) { Correct(correct, values...); };
}

// Reading a corrector tells a script only whether one is set. The function is not given back, so a
// script that means to put an earlier one back later must have kept it itself.
template <auto corrector>
bool HasCorrector(const Fighter& self) {
  return static_cast<bool>(self.*corrector);
}

// The property is lopsided: it reads as a boolean but is written with a function or nil, so
// assigning back what was read does not restore the corrector.
template <auto corrector>
void BindCorrector(ScriptBinder& type, Text name) {
  type.Property(name, &HasCorrector<corrector>, &SetCorrector<corrector>);
}

}  // namespace

// A script that handles a hit can look at this record but not assign to its fields. `type` is the
// binder that SCRIPT_CLASS supplies to the block.
SCRIPT_CLASS(FightContext) {
  type.ReadOnlyField("character", &FightContext::character)
      .ReadOnlyField("changeStatus", &FightContext::changeStatus)
      .ReadOnlyField("weaponType", &FightContext::weaponType)
      .ReadOnlyField("attackType", &FightContext::attackType)
      .ReadOnlyField("attackSkillType", &FightContext::attackSkillType)
      .ReadOnlyField("selfState", &FightContext::selfState)
      .ReadOnlyField("opponentState", &FightContext::opponentState)
      .ReadOnlyField("damage", &FightContext::damage)
      .ReadOnlyField("actualDamage", &FightContext::actualDamage)
      .ReadOnlyField("shieldResistDamage", &FightContext::shieldResistDamage)
      .ReadOnlyField("attackerAttack", &FightContext::attackerAttack)
      .ReadOnlyField("attackerActualAttack", &FightContext::attackerActualAttack)
      .ReadOnlyField("projectileID", &FightContext::projectileID);
}

SCRIPT_CLASS(EncryptedCharacterEnhancement) {
  // Lets a script make an enhancement of its own and fill it in through the fields below.
  type.Constructor<EncryptedCharacterEnhancement>();
// The members are named through CharacterEnhancement, and the cast turns each pointer into one for
// the fighter's enhancement type, so that the binder gets pointers into the class it binds. The
// macro is undefined afterwards because the next block defines it anew with four parameters.
#define BIND_ATTRIBUTE(name) type.Field(#name, static_cast<float Fighter::Enhancement::*>(&CharacterEnhancement::name));
  ENHANCEMENT_ATTRIBUTES(BIND_ATTRIBUTE)
#undef BIND_ATTRIBUTE
}

// A property goes through its accessors, while a field is read and written directly. Assigning
// `curHP` therefore calls SetCurHP, whereas assigning `isDead` sets the flag and runs nothing
// else.
SCRIPT_CLASS(FightableCharacter) {
// For `maxHP` this yields a property read by Fighter::maxHP and written by Fighter::SetMaxHP.
// Pointers to virtual methods still dispatch on the object, so a player or a puppet answers from
// its own source. The type and the starting value go unused here, but the list passes four
// arguments and the macro has to take them.
#define BIND_ATTRIBUTE(Type, name, Setter, initial) type.Property(#name, &Fighter::name, &Fighter::Setter);
  FIGHTER_ATTRIBUTES(BIND_ATTRIBUTE)
#undef BIND_ATTRIBUTE

  type.Property("curArmor", &Fighter::curArmor, &Fighter::SetCurArmor)
      .Property("furyValue", &Fighter::furyValue, &Fighter::SetFuryValue)
      .Property("lockedOpponent", &Fighter::lockedOpponent, &Fighter::SetLockedOpponent)
      .Property("MAX_FURY_VALUE", &Fighter::MAX_FURY_VALUE)
      .Property("weaponType", &Fighter::weaponType)
      .Property("acceptBreakAttack", &Fighter::acceptBreakAttack)
      .Property("acceptBackAttack", &Fighter::acceptBackAttack)
      .Property("toughnessAffected", &Fighter::toughnessAffected)
      .Property("enhancement", &Fighter::enhancement)
      .Property("attackingEnhancement", &Fighter::attackingEnhancement)
      .Property("projectileList", &Fighter::projectileList)
      .Field("globalInvicibleStatus", &Fighter::globalInvicibleStatus)
      .Field("globalStatusMask", &Fighter::globalStatusMask)
      .Field("invincibleStatusMask", &Fighter::invincibleStatusMask)
      .Field("invincibleStatusMaskAlways", &Fighter::invincibleStatusMaskAlways)
      .Field("injuryProtectionStatusMask", &Fighter::injuryProtectionStatusMask)
      .Field("statusMask", &Fighter::statusMask)
      .Field("isDead", &Fighter::isDead)
      .Field("isSPLocked", &Fighter::isSPLocked)
      .Field("property", &Fighter::property)
      .Field("race", &Fighter::race)
      .Field("comboCount", &Fighter::comboCount)
      .Field("comboHitEffectCount", &Fighter::comboHitEffectCount)
      .Field("strategyLevel", &Fighter::strategyLevel)
      .Field("flinchFactor", &Fighter::flinchFactor)
      .Field("floatFactor", &Fighter::floatFactor)
      .Field("maxArmor", &Fighter::maxArmor)
      .Field("armorRecoveryTime", &Fighter::armorRecoveryTime)
      .Field("armorRecRemainTime", &Fighter::armorRecRemainTime)
      .Field("armorDamageCoefficient", &Fighter::armorDamageCoefficient)
      .Field("extraImmnueBuffs", &Fighter::extraImmnueBuffs)
      .Field("headIcon", &Fighter::headIcon)
      .Field("isFloatingCharInfoEnabled", &Fighter::isFloatingCharInfoEnabled)
      .ReadOnlyField("damageCom", &Fighter::damageCom)
      .ReadOnlyField("attackController", &Fighter::attackController)
      .ReadOnlyField("headInfo", &Fighter::headInfo)
      .ReadOnlyField("lastAttackingContext", &Fighter::lastAttackingContext)
      .ReadOnlyField("lastAttackedContext", &Fighter::lastAttackedContext);

  // A script can read and replace these as plain fields. OnStateChanged, for one, calls
  // `onNewState` only when it is set, and passes the new state's name, the weapon type, a flag
  // that marks an attack state, and the previous state's name, which is empty if there was none.
  type.Field("onHPChanged", &Fighter::onHPChanged)
      .Field("onSPChanged", &Fighter::onSPChanged)
      .Field("onTPChanged", &Fighter::onTPChanged)
      .Field("onFuryChanged", &Fighter::onFuryChanged)
      .Field("onNewState", &Fighter::onNewState)
      .Field("onAttacking", &Fighter::onAttacking)
      .Field("onAssistAttacking", &Fighter::onAssistAttacking)
      .Field("onAttacked", &Fighter::onAttacked)
      .Field("onDamaged", &Fighter::onDamaged)
      .Field("onParried", &Fighter::onParried)
      .Field("onCastSkill", &Fighter::onCastSkill)
      .Field("onAttackingBuff", &Fighter::onAttackingBuff)
      .Field("onBuffAdded", &Fighter::onBuffAdded)
      .Field("onBuffAdding", &Fighter::onBuffAdding)
      .Field("onBuffRemoved", &Fighter::onBuffRemoved)
      .Field("onSwitchActivate", &Fighter::onSwitchActivate)
      .Field("onSwitchDeactivate", &Fighter::onSwitchDeactivate)
      .Field("onDead", &Fighter::onDead)
      .Field("onDespawned", &Fighter::onDespawned)
      .Field("onRequestPuppetsGenerated", &Fighter::onRequestPuppetsGenerated)
      .Field("onRequestGuardianPetsGenerated", &Fighter::onRequestGuardianPetsGenerated)
      .Field("onArmoreBroken", &Fighter::onArmoreBroken);
  // Correctors cannot be plain fields like the callbacks above. They change their arguments
  // through references, while a script function hands its corrections back as results, so the
  // wrapper has to write those results into the arguments.
  BindCorrector<&Fighter::commonDamageCorrector>(type, "commonDamageCorrector");
  BindCorrector<&Fighter::shieldDamageCorrector>(type, "shieldDamageCorrector");
  BindCorrector<&Fighter::hpDamageCorrector>(type, "hpDamageCorrector");
  BindCorrector<&Fighter::comboCorrector>(type, "comboCorrector");

  // Values after a function are the defaults of its last parameters, so ChangeHP needs only the
  // amount. The second ChangeHP has no defaults and takes all twelve arguments, against one to
  // nine for the first, so the two never share a count. A parameter added to a wrapper needs its
  // default at the matching place here.
  type.Function("ChangeHP", &ChangeHP, nullptr, 0, "", false, 0, false, false, false)
      .Function("ChangeHP", &ChangeSyncedHP)
      .Function("ChangeHPDefensively", &ChangeHPDefensively, nullptr, 0, "", false, 0, false, false)
      .Function("ChangeMaxHP", &Fighter::ChangeMaxHP, false, 0)
      .Function("ChangeSP", &ChangeSP, 0, false, 0, nullptr, false)
      .Function("ChangeTP", &Fighter::ChangeTP, 0, false)
      .Function("Kill", &Fighter::Kill, false)
      .Function("ContainsInvincibleStatus", &Fighter::ContainsInvincibleStatus, false)
      .Function("OnInjuryImmuneProtection", &Fighter::OnInjuryImmuneProtection, false)
      .Function("OnAttackImmuneProtection", &Fighter::OnAttackImmuneProtection, false)
      .Function("ChangeToIdleState", &Fighter::ChangeToIdleState, false)
      .Function("CorrectDamage",
                [](Fighter& self, double damage) {
                  // The structure is taken apart into three results, and scripts depend on their
                  // order: the corrected damage, the total that was resisted, then the part that
                  // the shield resisted.
                  const auto corrected = self.CorrectDamage(damage);
                  return std::tuple(corrected.damage, corrected.totalResistedDamage, corrected.shieldResistDamage);
                })
      .Function("MakeBuffDamage",
                [](Fighter& self, Ref<Fighter> attacker, Text buffName, double buffDamage) {
                  // `applied` comes first, so a script can test the call directly and take
                  // `armorJustBroken` only when it needs it.
                  const auto result = self.MakeBuffDamage(attacker, buffName, buffDamage);
                  return std::tuple(result.applied, result.armorJustBroken);
                })
      .Function("AddBuffWithDamage", [](Fighter& self, Text effectName, double buffDamage, Ref<Fighter> maker) {
        // Keeps the order of results that MakeBuffDamage has, so a script can handle both in the
        // same way.
        const auto result = self.AddBuffWithDamage(effectName, buffDamage, maker);
        return std::tuple(result.applied, result.armorJustBroken);
      });

  // None of these has defaults, so a script must pass every argument. The names are strings that
  // scripts look up: renaming a C++ method leaves scripts working, but changing a string breaks
  // those that use it, so spellings such as `PuaseFrame` must stay as they are. Where a helper
  // from above is bound instead of the method, as for `OnPreAttack`, the helper's parameters and
  // results are what a script sees.
  type.Function("GetOwner", &Fighter::GetOwner)
      .Function("SetLockedOppponent", &Fighter::SetLockedOpponent)
      .Function("GetLockingTarget", &Fighter::GetLockingTarget)
      .Function("IsValid", &Fighter::IsValid)
      .Function("IsBlocked", &Fighter::IsBlocked)
      .Function("IsPositionBlocked", &Fighter::IsPositionBlocked)
      .Function("IsSelf", &Fighter::IsSelf)
      .Function("IsInFrontOf", &Fighter::IsInFrontOf)
      .Function("IsInBackOf", &Fighter::IsInBackOf)
      .Function("IsPropertyUpTo", &Fighter::IsPropertyUpTo)
      .Function("IsPropertyDownTo", &Fighter::IsPropertyDownTo)
      .Function("GetHpRatio", &Fighter::GetHpRatio)
      .Function("LockSP", &Fighter::LockSP)
      .Function("CalcActualSPCost", &Fighter::CalcActualSPCost)
      .Function("SetFuryValue", &Fighter::SetFuryValue)
      .Function("ChangeFuryValue", &Fighter::ChangeFuryValue)
      .Function("SetFuryRatio", &Fighter::SetFuryRatio)
      .Function("OverrideInvincibleStatus", &Fighter::OverrideInvincibleStatus)
      .Function("RestoreInvinbleStatus", &Fighter::RestoreInvinbleStatus)
      .Function("MixinInvincibleStatus", &Fighter::MixinInvincibleStatus)
      .Function("CancelMixinInvincibleStatus", &Fighter::CancelMixinInvincibleStatus)
      .Function("SetInvincibleStatusMaskAlways", &Fighter::SetInvincibleStatusMaskAlways)
      .Function("GetCurrentInvincibleStatusMask", &Fighter::GetCurrentInvincibleStatusMask)
      .Function("AddStatus", &Fighter::AddStatus)
      .Function("RemoveStatus", &Fighter::RemoveStatus)
      .Function("ContainsStatus", &Fighter::ContainsStatus)
      .Function("InitArmor", &Fighter::InitArmor)
      .Function("DeductArmor", &Fighter::DeductArmor)
      .Function("ChangeArmor", &Fighter::ChangeArmor)
      .Function("SetSlaveArmor", &Fighter::SetSlaveArmor)
      .Function("CanApplyArmorBrokenState", &Fighter::CanApplyArmorBrokenState)
      .Function("IsInjureImmue", &Fighter::IsInjureImmue)
      .Function("CanBeFlinched", &Fighter::CanBeFlinched)
      .Function("CanBeInjured", &Fighter::CanBeInjured)
      .Function("CanBeFloated", &Fighter::CanBeFloated)
      .Function("OnHitMaxTimesProtection", &Fighter::OnHitMaxTimesProtection)
      .Function("OnGroundImmuneProtection", &Fighter::OnGroundImmuneProtection)
      .Function("SetInjuryProtectionStatusMask", &Fighter::SetInjuryProtectionStatusMask)
      .Function("SetInjuryProtectionEffect", &Fighter::SetInjuryProtectionEffect)
      .Function("InitProtectInfo", &Fighter::InitProtectInfo)
      .Function("ClearProtectionValue", &Fighter::ClearProtectionValue)
      .Function("TestImmune", &Fighter::TestImmune)
      .Function("TestAdditionalStatusEffectImmnue", &Fighter::TestAdditionalStatusEffectImmnue)
      .Function("AddExtraImmnueBuff", &Fighter::AddExtraImmnueBuff)
      .Function("RemoveExtraImmnueBuff", &Fighter::RemoveExtraImmnueBuff)
      .Function("RegisterEnhancement", &Fighter::RegisterEnhancement)
      .Function("UnregisterEnhancement", &Fighter::UnregisterEnhancement)
      .Function("AddAttackingEnhancement", &Fighter::AddAttackingEnhancement)
      .Function("RegisterExtraBuffTimeBonusRef", &RegisterTimeBonuses)
      .Function("UnregisterExtraBuffTimeBonusRef", &Fighter::UnregisterExtraBuffTimeBonusRef)
      .Function("GetExtraBuffTimeBonus", &Fighter::GetExtraBuffTimeBonus)
      .Function("GetBuffTimeBonus", &Fighter::GetBuffTimeBonus)
      .Function("RegisterBattleEnhancement", &Fighter::RegisterBattleEnhancement)
      .Function("UnregisterBattleEnhancement", &Fighter::UnregisterBattleEnhancement)
      .Function("CalcBattleEnhancement", &CalcBattleEnhancement)
      .Function("CalcCritEnhancement", &CalcCritEnhancement)
      .Function("GetAdjustedMoveSpeed", &Fighter::GetAdjustedMoveSpeed)
      .Function("AddAttackStatusEffect", &Fighter::AddAttackStatusEffect)
      .Function("OnAddAttackingBuff", &Fighter::OnAddAttackingBuff)
      .Function("OnResistDamageByInvincible", &Fighter::OnResistDamageByInvincible)
      .Function("OnBuffTagTriggered", &Fighter::OnBuffTagTriggered)
      .Function("OnPreAttack", &OnPreAttack)
      .Function("OnAttack", &Fighter::OnAttack)
      .Function("OnPostAttack", &Fighter::OnPostAttack)
      .Function("OnFreeMove", &Fighter::OnFreeMove)
      .Function("OnPuppetAttacking", &Fighter::OnPuppetAttacking)
      .Function("OnStartSkillShow", &Fighter::OnStartSkillShow)
      .Function("OnStopSkillShow", &Fighter::OnStopSkillShow)
      .Function("OnStartAssistSkillShow", &Fighter::OnStartAssistSkillShow)
      .Function("OnStopAssistSkillShow", &Fighter::OnStopAssistSkillShow)
      .Function("OnDeadStateBegin", &Fighter::OnDeadStateBegin)
      .Function("OnDeadStateEnd", &Fighter::OnDeadStateEnd)
      .Function("OnAttacking", &ReportHit<&Fighter::OnAttacking>)
      .Function("OnAttacked", &ReportHit<&Fighter::OnAttacked>)
      .Function("ClearLastAttackingContext", &Fighter::ClearLastAttackingContext)
      .Function("OnAssistChainTriggered", &Fighter::OnAssistChainTriggered)
      .Function("IncreaseFuryValue", &Fighter::IncreaseFuryValue)
      .Function("IncreaseSPValue", &Fighter::IncreaseSPValue)
      .Function("IncreaseHitsValue", &Fighter::IncreaseHitsValue)
      .Function("IncreaseHitsValueSimple", &Fighter::IncreaseHitsValueSimple)
      .Function("RecoverDodge", &Fighter::RecoverDodge)
      .Function("ResetAssistSkills", &Fighter::ResetAssistSkills)
      .Function("GetBuffLevel", &Fighter::GetBuffLevel)
      .Function("GetBuffLevelByStateName", &Fighter::GetBuffLevelByStateName)
      .Function("GetPremiseStateName", &Fighter::GetPremiseStateName)
      .Function("GenerateStatusEffectByStateName", &Fighter::GenerateStatusEffectByStateName)
      .Function("RemoveStatusEffectByStateName", &Fighter::RemoveStatusEffectByStateName)
      .Function("TryGetSkillDetailByStateName", &TryGetSkillDetail)
      .Function("GetPlayerAudioInfos", &GetPlayerAudioInfos)
      .Function("GetExtraAudioInfos", &GetExtraAudioInfos)
      .Function("GetDamageOnRace", &Fighter::GetDamageOnRace)
      .Function("GetDamageByRace", &Fighter::GetDamageByRace)
      .Function("CalcDamageBonusByBuffsOnAttacking", &Fighter::CalcDamageBonusByBuffsOnAttacking)
      .Function("CalcDamageBonusByBuffsOnAttacked", &Fighter::CalcDamageBonusByBuffsOnAttacked)
      .Function("GetIdleState", &Fighter::GetIdleState)
      .Function("NeedToBeIdleOnJustLock", &Fighter::NeedToBeIdleOnJustLock)
      .Function("OnHitEffect", &Fighter::OnHitEffect)
      .Function("ClearComboHitEffect", &Fighter::ClearComboHitEffect)
      .Function("PuaseFrame", &Fighter::PuaseFrame)
      .Function("IsPuaseFrameEnabled", &Fighter::IsPuaseFrameEnabled)
      .Function("OnGamePaused", &Fighter::OnGamePaused)
      .Function("AddProjectile", &Fighter::AddProjectile)
      .Function("RemoveProjectile", &Fighter::RemoveProjectile)
      .Function("ClearProjectiles", &Fighter::ClearProjectiles)
      .Function("RegisterCharacterListener", &Fighter::RegisterCharacterListener)
      .Function("UnregisterCharacterListener", &Fighter::UnregisterCharacterListener)
      .Function("GetNetworkAttributes", &Fighter::GetNetworkAttributes)
      .Function("SetNetworkAttributes", &Fighter::SetNetworkAttributes)
      .Function("ForceSyncNetAttributes", &Fighter::ForceSyncNetAttributes)
      .Function("SyncNetAttributesToSlave", &Fighter::SyncNetAttributesToSlave)
      .Function("SyncArmorToSlave", &Fighter::SyncArmorToSlave)
      .Function("SyncMaxHPChangeToSlave", &Fighter::SyncMaxHPChangeToSlave)
      .Function("SyncFlinchOnHit", &Fighter::SyncFlinchOnHit)
      .Function("BroadcasHPFloatingText", &Fighter::BroadcasHPFloatingText)
      .Function("BroadcastBuffFloatingText", &Fighter::BroadcastBuffFloatingText)
      .Function("BroadcasAndSyncHPFloatingText", &Fighter::BroadcasAndSyncHPFloatingText)
      .Function("SetMatGlowColor", &Fighter::SetMatGlowColor)
      .Function("EnableBaseFXs", &Fighter::EnableBaseFXs)
      .Function("IsStateFxsEnabled", &Fighter::IsStateFxsEnabled)
      .Function("IsCharacterInfoEnabled", &Fighter::IsCharacterInfoEnabled)
      .Function("SetHeadInfo", &Fighter::SetHeadInfo)
      .Function("SetHeadIcon", &Fighter::SetHeadIcon)
      .Function("PlayHeadFXOfBuff", &Fighter::PlayHeadFXOfBuff)
      .Function("StopHeadFXOfBuff", &Fighter::StopHeadFXOfBuff);
}

}  // namespace quillmoor
