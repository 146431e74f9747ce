/*
 * Does the work that actions share: it ties an action to its effect and finds the characters it
 * runs on. `HandleInit` must come before `HandleExecute`, because the effect's data is reached
 * through the reference it stores. `HandleExecute` either passes the event straight to the action
 * or collects targets and runs the action on each of them.
 */
#include "statuseffects/actions/logic_action_base.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_TYPE(LogicActionBase, Component) {
  type.Field("actionTarget", &LogicActionBase::actionTarget)
      .Field("findCenter", &LogicActionBase::findCenter)
      .Field("findFaction", &LogicActionBase::findFaction)
      .Field("findRadius", &LogicActionBase::findRadius)
      .Field("puppetCondition", &LogicActionBase::puppetCondition)
      .Field("includeSamePlayerIDTargets", &LogicActionBase::includeSamePlayerIDTargets);
}

void LogicActionBase::HandleInit(FightableCharacter& character, StatusEffect& effect) {
  // Set before `Init`, which may already read the effect's row through it.
  statusEffect_ = effect;
  Init(character);
}

void LogicActionBase::HandleExecute(FightableCharacter& self, Ref<FightableCharacter> target, const ActionArgs& args) {
  if (!needTarget()) return Execute(self, target, args);
  // A local list, because an action may run again before it returns, and a shared one would then
  // change under the loop.
  ScratchList<Ref<FightableCharacter>> targetsToHandle;
  GetActionTargets(self, target, targetsToHandle);
  for (const Ref<FightableCharacter>& each : targetsToHandle) {
    if (each) Execute(*each, args);
  }
}

void LogicActionBase::GetActionTargets(FightableCharacter& self, Ref<FightableCharacter> target,
                                       Characters& list) const {
  switch (actionTarget) {
    case ActionTarget::Self: return GetCommonActionTargets(self, list);
    case ActionTarget::Target: return GetCommonActionTargets(target, list);
    case ActionTarget::Puppet: return RoomStatic::FindPuppets(puppetCondition, self, list);
    case ActionTarget::FindInRadius:
      // The centre is null if it should be the event's other character and the event has none.
      return FindInRadius(findCenter == FindFactionType::Friends ? Ref(&self) : target, list);
    case ActionTarget::PuppetOnwer:
      // A bearer that is not a puppet yields no targets.
      if (const Puppet* puppet = Cast<Puppet>(&self)) GetCommonActionTargets(puppet->owner, list);
      return;
    case ActionTarget::ActivedSelfPlayer: return GetCommonActionTargets(RoomStatic::GetSelfPlayer(), list);
  }
}

// With `includeSamePlayerIDTargets`, a hero of the local user is replaced by all players with the
// same id. Any other character is added alone, and a null one adds nothing.
void LogicActionBase::GetCommonActionTargets(Ref<FightableCharacter> character, Characters& list) const {
  const Ref<Player> hero = includeSamePlayerIDTargets ? Cast<Player>(character) : nullptr;
  if (hero && hero->isSelf()) {
    for (const Ref<Player>& each : RoomStatic::GetPlayers(hero->playerID())) list.push_back(each);
  } else if (character) {
    list.push_back(character);
  }
}

void LogicActionBase::FindInRadius(Ref<FightableCharacter> center, Characters& list) const {
  // The event's other character is taken for an opponent, so its friends are the bearer's opponents.
  if (findCenter == findFaction) {
    FactionManager::GetFriends(center, list, true, findRadius);
  } else {
    // With `findCenter` at `Opponents` and `findFaction` at `Friends`, the opponents of the
    // event's other character are taken, which are the bearer's own side.
    FactionManager::GetOpponents(center, list, true, findRadius);
  }
}

int LogicActionBase::effectLevel() const { return effectData() ? effectData()->level : 1; }

}  // namespace quillmoor
