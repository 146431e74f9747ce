/*
 * Keeps a fighter's armor, a pool that shows an effect while it is above zero and refills after a
 * delay once broken. Writes go through SetCurArmor, so the effect follows the value. A break in
 * DeductArmor sets the countdown that UpdateArmorRecovery runs down until the pool is full again.
 * Buffs that carry damage take the same path, and are added only when their damage breaks the
 * armor.
 */
#include "characters/combat/damage.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "characters/npc/i_monster.hpp"
#include "characters/player/player.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/time.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "render/effects/fx_manager.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {

void FightableCharacter::InitArmor(float armor, float recoveryTime, float damageCoefficient) {
  maxArmor = armor;
  SetCurArmor(armor);
  armorRecoveryTime = recoveryTime;
  armorDamageCoefficient = damageCoefficient;
}

void FightableCharacter::SetCurArmor(double armor) {
  curArmor_ = armor;
  if (armor > 0.0) return PlayArmorFX();
  // The handle is cleared before Stop runs, so a later PlayArmorFX finds no running effect and can
  // start one.
  FXManager::Instance().Stop(std::exchange(armorFX_, nullptr));
}

void FightableCharacter::PlayArmorFX() {
  const BaseFX& effect = GameGlobalSettings::Instance->characterOptions.armorFX;
  if (armorFX_ || !fxEnabled() || !effect.IsValid()) return;
  // The instance arrives in a callback and armorFX_ stays null until then, so a second call in the
  // meantime can send another request.
  FXManager::Instance().Play(effect.ExportFXInfo(GetObject(), false), Guarded(this, [this](Ref<SceneObject> instance) {
                               // While it was loading, the armor may have gone or another request may have answered.
                               if (armorFX_ || curArmor_ <= 0.0) return FXManager::Instance().Stop(instance);
                               armorFX_ = instance;
                             }));
}

bool FightableCharacter::DeductArmor(double value) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (!(value > 0.0) || curArmor_ <= 0.0) return false;
  // With 30 armor, a hit of 10 leaves 20. A hit of 50 breaks it, unless the break immunity is
  // held, which leaves 1.
  if (value < curArmor_ || ContainsInvincibleStatus(InvincibleStatusMask::ArmorBrokenImmune)) {
    SetCurArmor(value < curArmor_ ? curArmor_ - value : 1.0);
    return false;
  }

  ClearProtectionValue();
  SetCurArmor(0.0);
  // Set before onArmoreBroken, so listeners already find zero armor and a full countdown.
  armorRecRemainTime = armorRecoveryTime;
  const BaseFX& effect = GameGlobalSettings::Instance->monsterOptions.armorBrokenFX;
  if (effect.IsValid()) FXManager::Instance().Play(effect.ExportFXInfo(GetObject(), false));
  onArmoreBroken();
  return true;
}

void FightableCharacter::ChangeArmor(double value) {
  // Armor at zero is left alone, so a gain can't cut the recovery delay short.
  if (curArmor_ <= 0.0) return;
  SetCurArmor(Math::Clamp(curArmor_ + value, 0.0, maxArmor));
  SyncArmorToSlave();
}

void FightableCharacter::UpdateArmorRecovery() {
  if (isDead || curArmor_ > 0.0 || maxArmor <= 0.0) return;
  // An enhancement of 0.5 drains the timer 1.5 times as fast, so a delay of 6 seconds passes in 4.
  armorRecRemainTime -= Time::Delta() * (1.0f + enhancement_->armorRecoverTimeEnh);
  if (armorRecRemainTime > 0.0f) return;
  SetCurArmor(maxArmor);
  AnnounceArmorRecovery();
}

void FightableCharacter::AnnounceArmorRecovery() {
  if (Damage::IsLocalPlayer(this)) return Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_ARMOR_RECOVERED);
  const Player* player = Cast<Player>(this);
  // A player flagged as a monster goes on to the monster message; other remote players announce
  // nothing.
  if (player && !player->playerData.isMonster) return;
  if (const Ref<IMonster> monster = GetComponent<IMonster>()) {
    Messenger::Broadcast(MessengerEvents::ON_MONSTER_ARMOR_RECOVERED, monster->GetMonsterID());
  }
}

FightableCharacter::BuffDamageResult FightableCharacter::MakeBuffDamage(Ref<FightableCharacter> attacker,
                                                                        std::string_view buffName, double buffDamage) {
  BuffDamageResult result;
  if (buffDamage != 0.0) {
    result.armorJustBroken = DeductArmor(buffDamage);
    SyncArmorToSlave();
  }
  // Breaking the armor of a fighter who already bears the effect doesn't add it again.
  result.applied = result.armorJustBroken && !ContainsStatusEffect(buffName);
  if (result.applied && Damage::IsLocalPlayer(attacker))
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_BREAK_ARMOR);
  return result;
}

FightableCharacter::BuffDamageResult FightableCharacter::AddBuffWithDamage(std::string_view effectName,
                                                                           double buffDamage,
                                                                           Ref<FightableCharacter> maker) {
  if (!maker) return {};
  const int buffLevel = maker->GetBuffLevel();
  const auto data = StatusEffectDataManager::GetStatusEffectData(effectName, buffLevel);
  if (!data || !MathHelper::TestRatio(data->triggerRatio)) return {};

  const Ref<SceneObject> makerObject = maker->GetObject();
  const BuffDamageResult result = MakeBuffDamage(maker, effectName, buffDamage);
  if (result.applied) AddBuff(effectName, buffLevel, BuffType::None, makerObject);
  return result;
}

}  // namespace quillmoor
