/*
 * Gives a summoned fighter its strength, ties it to its owner and undoes the tie when it goes.
 * Setup stores the links, derives the attributes from the owner's present values and then enters
 * the puppet in the room. While it fights, questions about role, skill and buff level are passed
 * on to the owner where that applies. LeaveOwner and the removal from the room undo Setup, whether
 * the puppet is despawned or destroyed.
 */
#include "characters/npc/puppet.hpp"

#include "characters/npc/pooled_release.hpp"
#include "characters/player/player.hpp"
#include "content/tables/companion_data.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_TYPE(Puppet, FightableCharacter) {}

void Puppet::Created() {
  FightableCharacter::Created();
  isFloatingCharInfoEnabled = true;
}

void Puppet::Setup(const PuppetData* data, Ref<FightableCharacter> newOwner, bool diesWithOwner,
                   std::string_view detailState, int buffLevel, float hpBonus) {
  owner = newOwner;
  attackDetailState = detailState;
  dieWithOwner = diesWithOwner;
  ownerBuffLevel = buffLevel;
  // The network id came first, when the role could not yet follow the owner's.
  if (owner) ResetNetworkRole();
  if (!data) return;

  puppetID = data->puppetID;
  // A weight of 150 gives a factor of 1.5.
  flinchFactor = static_cast<float>(data->weight) * 0.01f;
  fxScale = data->fxScale;
  SetLevel(owner ? owner->level() : 1);
  SetAttack(owner ? data->attackOfOwner * owner->attack() : 1.0f);
  // An owner with 1000 max HP, a share of 0.3 and a bonus of 0.5 give 1000 * 0.3 * 1.5 = 450. The
  // floor of 1 keeps a tiny share from making a puppet without HP. These are values of the moment:
  // later changes to the owner do not reach them.
  SetOriginMaxHP(owner ? std::max(1.0, owner->maxHP() * data->hpOfOwner * (1.0f + hpBonus)) : 1.0);
  SetMaxHP(originMaxHP());
  if (owner) {
    owner->AddSubordinate(this);
    owner->onDead += {this, &Puppet::OnOwnerDead};
  }

  SetCurHP(maxHP());
  InitArmor(0.0f, 0.0f, 1.0f);
  RoomStatic::AddCharacter(this);
  // Spawning entered the initial state for the former owner. A new machine enters it again at its first frame; a
  // reused one does not.
  if (owner && life() > 1) ChangeActiveState(fsm->initialState);
  OnCharacterInitialized();
}

void Puppet::OnDespawned() {
  FightableCharacter::OnDespawned();
  LeaveOwner();
  RoomStatic::RemoveCharacter(this);
}

void Puppet::Destroyed() {
  LeaveOwner();
  FightableCharacter::Destroyed();
}

// `owner` stays set, so `faction()` still answers for the owner afterwards. This can run twice in
// one life, as when OnDeadStateEnd destroys the object and Destroyed follows.
void Puppet::LeaveOwner() {
  if (!owner) return;
  owner->RemoveSubordinate(this);
  owner->onDead -= {this, &Puppet::OnOwnerDead};
}

void Puppet::OnOwnerDead(Ref<FightableCharacter> attacker, Ref<FightableCharacter> defender) {
  if (dieWithOwner) Kill(false);
}

void Puppet::OnDeadStateEnd() {
  if (ReturnToPool("Puppet", GetObject())) return;
  // Without the pool there is no despawn to clean up, and Destroyed does not take the puppet out
  // of the room, so both are done here.
  LeaveOwner();
  RoomStatic::RemoveCharacter(this);
  Destroy(GetObject());
}

// What a puppet summons is passed up the chain: if a hero owns this puppet, the new subordinate is
// listed with the hero.
void Puppet::AddSubordinate(Ref<Character> subordinate) {
  owner ? owner->AddSubordinate(subordinate) : FightableCharacter::AddSubordinate(subordinate);
}

NetObject::Role Puppet::CalcNetworkRole() {
  return owner && RoomStatic::IsInBattleRoom() ? owner->syncAgent.role() : FightableCharacter::CalcNetworkRole();
}

// Effects are hidden only for the puppet of another player on the self player's side, and only
// while the friend setting is off. A puppet whose direct owner is not a Player shows them.
bool Puppet::IsStateFxsEnabled() {
  const Ref<Player> summoner = Cast<Player>(owner), self = RoomStatic::GetSelfPlayer();
  if (!summoner || !self || RoomStatic::IsSelfPlayer(summoner)) return true;
  return self->faction() != faction() || GameSettings::friendSkillFxEnabled;
}

// With a borrowed skill the puppet's own `stateName` is ignored, since the owner knows the skill
// by `attackDetailState`.
int Puppet::GetBuffLevelByStateName(std::string_view stateName) {
  return UsesOwnersSkill() ? owner->GetBuffLevelByStateName(attackDetailState)
                           : FightableCharacter::GetBuffLevelByStateName(stateName);
}

bool Puppet::TryGetSkillDetailByStateName(std::string_view stateName, int attackIndex, SkillDetail& detail) {
  return UsesOwnersSkill() ? owner->TryGetSkillDetailByStateName(attackDetailState, attackIndex, detail)
                           : FightableCharacter::TryGetSkillDetailByStateName(stateName, attackIndex, detail);
}

void Puppet::OnAttacking(FightableCharacter& defender, const HitReport& hit) {
  FightableCharacter::OnAttacking(defender, hit);
  if (!UsesOwnersSkill()) return;
  // The base class has seen the hit under the puppet's own state name. The owner gets a copy under
  // its own state's name, so that it can match the hit to its skill.
  HitReport asOwners = hit;
  asOwners.attackStateName = attackDetailState;
  owner->OnPuppetAttacking(FillAttackingContext(defender, asOwners));
}

void Puppet::OnAttacked(FightableCharacter& attacker, const HitReport& hit) {
  FightableCharacter::OnAttacked(attacker, hit);
  if (RoomStatic::IsSelfPlayer(Cast<Player>(&attacker))) {
    Messenger::Broadcast(MessengerEvents::ON_BATTLE_UI_MONSTER_ATTACKED, Ref(this), isDead);
  }
}

}  // namespace quillmoor
