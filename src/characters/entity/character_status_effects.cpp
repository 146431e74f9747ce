/*
 * Adds, removes and queries a character's status effects and keeps replicas in step over the
 * network. A local change passes the role check and goes to the status controller, whose callbacks
 * let the master send an event. On the receiving side that event comes back into the same add and
 * remove methods with `isSyncing` set, which lets a slave apply what it may not start itself.
 * InitNetwork makes these connections, so nothing is synced before it has run.
 */
#include "characters/entity/character.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/log.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/data_access.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/status_controller.hpp"
#include "statuseffects/status_effect.hpp"
#include "statuseffects/status_effect_repository.hpp"

namespace quillmoor {

namespace Network = GameConsts::Network;

// Without a status controller no callback is registered, so such a character neither sends effect
// events nor reacts to them.
void Character::InitNetwork() {
  NetObject::InitNetwork();
  if (!statusController) return;
  statusController->onEffectAdded = {this, &Character::OnStatusEffectAdded};
  statusController->onEffectRemoved = {this, &Character::OnStatusEffectRemoved};
  syncAgent.RegisterUserEventCallback(Network::ADD_STATUS_EFFECT, {this, &Character::OnAddStatusEffectRemotely});
  syncAgent.RegisterUserEventCallback(Network::REMOVE_STATUS_EFFECT, {this, &Character::OnRemoveStatusEffectRemotely});
}

// A slave may change effects only on behalf of a sync. Being interactive is required in both
// cases, so a synced change is also dropped while the character is not.
bool Character::CanChangeStatusEffects(bool isSyncing) const {
  return interactive() && (isSyncing || !syncAgent.isSlave());
}

// The other forms of AddStatusEffect end here. A false return means that nothing was added, but
// OnBuffAdding may already have been called, as it runs before the controller decides; OnBuffAdded
// follows only a successful add.
bool Character::AddStatusEffect(std::string_view effectName, float effectTime, std::shared_ptr<StatusEffectData> data,
                                Ref<SceneObject> maker, std::string_view triggerBuffName, bool isSyncing) {
  if (!CanChangeStatusEffects(isSyncing)) return false;
  if (!statusController) {
    Log::Error("[{0}] is needed for character [{1}] for adding status effect", TypeOf<StatusController>().name,
               GetName());
    return false;
  }
  StatusEffect* effect = effectRepository->GetStatusEffect(effectName).Get();
  if (!effect) {
    Log::Error("Connot find status effect [{0}] for character [{1}]", effectName, GetName());
    return false;
  }

  const std::string name(effectName);
  OnBuffAdding(maker, name, effect->effectType, triggerBuffName);
  // Zero or less means no time was given, and the effect keeps the duration it came with from the
  // repository.
  if (effectTime > 0.0f) effect->duration = effectTime;
  effect->effectData = std::move(data);
  // Has to be asked before the add, because the answer depends on whether the effect is already
  // there and how far it has accumulated.
  const bool availableFloatingText = IsStatusTextAvailabled(name);
  // The trigger buff only adorns the text that is shown here; replicas do not hear of it.
  if (!statusController->AddStatus(effect, maker, {})) return false;
  OnBuffAdded(maker, name, effect->effectType, triggerBuffName, availableFloatingText);
  return true;
}

bool Character::AddStatusEffect(std::string_view effectName, Ref<SceneObject> maker, std::string_view triggerBuffName) {
  return AddStatusEffect(effectName, 0.0f, maker, triggerBuffName);
}

bool Character::AddStatusEffect(std::string_view effectName, float effectTime, Ref<SceneObject> maker,
                                std::string_view triggerBuffName) {
  return AddStatusEffect(effectName, effectTime, nullptr, maker, triggerBuffName, false);
}

bool Character::AddStatusEffect(const std::shared_ptr<StatusEffectData>& data, Ref<SceneObject> maker,
                                std::string_view triggerBuffName) {
  if (!data) ThrowNullReference();
  return AddStatusEffect(data->name, data->time, data, maker, triggerBuffName, false);
}

// With a table entry for the name and level, the duration comes from that entry and `time` is
// ignored. `time` counts only in the loose form, which goes by name alone when there is no entry.
bool Character::AddBuff(std::string_view name, int level, float time, BuffType type, Ref<SceneObject> goMaker,
                        std::string_view triggerBuffName, bool loosely) {
  if (!interactive()) return false;
  if (const auto data = StatusEffectDataManager::GetStatusEffectData(name, level)) {
    // RemoveBuffs finds effects by this type, so it is set before the data goes to the effect. A
    // loosely added buff has no data, and RemoveBuffs passes over it.
    data->assistData.buffType = type;
    return AddStatusEffect(data, goMaker, triggerBuffName);
  }
  if (loosely) return AddStatusEffect(name, time, goMaker, triggerBuffName);
  Log::Error("Cannot find status config: {0} - {1}", name, level);
  return false;
}

bool Character::AddBuff(std::string_view name, int level, BuffType type, Ref<SceneObject> goMaker,
                        std::string_view triggerBuffName, bool loosely) {
  return AddBuff(name, level, 0.0f, type, goMaker, triggerBuffName, loosely);
}

// `removeRemotely` opens the role check just as `isSyncing` does, so a slave can ask for a removal
// that is not part of a sync.
void Character::RemoveStatusEffect(std::string_view effectName, bool removeRemotely, bool isSyncing) {
  if (!statusController || !CanChangeStatusEffects(removeRemotely || isSyncing)) return;
  statusController->RemoveStatus(effectName, syncAgent.isSlave(), removeRemotely);
}

void Character::RemoveAllStatusEffects(bool isSyncing) {
  if (statusController && CanChangeStatusEffects(isSyncing)) statusController->RemoveAllStatuses();
}

void Character::RemoveAllDebuffs(bool isSyncing) {
  if (statusController && CanChangeStatusEffects(isSyncing)) statusController->RemoveAllDebuffs();
}

// Asks only for an interactive character, not for its network role. Effects without data never
// match, whatever the type.
void Character::RemoveBuffs(BuffType type) {
  if (!statusController || !interactive()) return;
  statusController->RemoveAllStatuses([type](const StatusEffect& effect) {
    return effect.effectData && effect.effectData->assistData.buffType == type;
  });
}

Ref<StatusEffect> Character::GetStatusEffect(std::string_view effectName) const {
  return statusController ? statusController->GetStatusEffect(effectName) : nullptr;
}

bool Character::ContainsStatusEffect(std::string_view effectName) const {
  return statusController && statusController->ContainsStatus(effectName);
}

bool Character::ContainsDebuff() const { return statusController && statusController->ContainsDebuff(); }

bool Character::IsBuffAvailable(std::string_view buffName) const {
  return statusController && statusController->IsStatusAvailable(buffName);
}

// Appends to `names`; what the caller already had in it stays.
void Character::GetAllStatusEffectNames(std::vector<std::string>& names) const {
  if (!statusController) return;
  for (const Ref<StatusEffect>& effect : statusController->statusEffects()) {
    if (effect) names.push_back(effect->name);
  }
}

// True for an effect that is absent or can still accumulate. With a maximum of 3, it holds at 2
// times and fails at 3; an effect of another duplicate type fails as long as it is present.
bool Character::IsStatusTextAvailabled(std::string_view buffName) const {
  const Ref<StatusEffect> effect = GetStatusEffect(buffName);
  return !effect || (effect->duplicateDealType == DuplicateDealType::Accumulate &&
                     effect->accumulatedTimes() < effect->maxAccumulateTimes);
}

bool Character::IsStatusEffectValidInScene() const { return statusController && RoomStatic::IsInBattleRoom(); }

// Only the master sends, so a replica that applies the event does not send it on. Level 0 stands
// for an effect without data, and maker 0 for one whose maker is missing or is no Character.
void Character::OnStatusEffectAdded(StatusEffect& effect, Ref<SceneObject> maker, std::string_view triggerBuffName) {
  if (!syncAgent.isMaster()) return;
  const Ref<Character> makerCharacter = maker ? maker->GetComponent<Character>() : nullptr;
  syncAgent.SendEvent(Network::ADD_STATUS_EFFECT, {{"effectName", effect.name},
                                                   {"effectLevel", effect.effectData ? effect.effectData->level : 0},
                                                   {"makerNetID", makerCharacter ? makerCharacter->networkID() : 0},
                                                   {"effectDuration", effect.duration},
                                                   {"triggerBuffName", triggerBuffName}});
}

void Character::OnStatusEffectRemoved(StatusEffect& effect, bool removeRemotely) {
  if (syncAgent.isMaster()) {
    syncAgent.SendEvent(Network::REMOVE_STATUS_EFFECT,
                        {{"effectName", effect.name}, {"removeRemotely", removeRemotely ? 1 : 0}});
  }
  // Outside the role check, so the hook runs on replicas as well.
  OnBuffRemoved(effect.name, effect.effectType);
}

// A level other than 0 is looked up in the local table, whose time then replaces the sent
// duration. If the entry is missing, nothing is added, rather than an effect without its data. At
// level 0 the sent duration is used.
void Character::OnAddStatusEffectRemotely(const CharacterSyncAgent::UserEvent& event) {
  using namespace CommonExtern;
  const std::string name = GetString(event.args, "effectName");
  const int level = GetInt(event.args, "effectLevel");
  const Ref<FightableCharacter> maker = RoomStatic::GetFightableCharacterByNetworkID(GetInt(event.args, "makerNetID"));
  const float duration = GetFloat(event.args, "effectDuration");
  const std::string triggerBuffName = GetString(event.args, "triggerBuffName");

  const auto data = level != 0 ? StatusEffectDataManager::GetStatusEffectData(name, level) : nullptr;
  if (level != 0 && !data) return Log::Error("Cannot sync added status effect {0}-{1} from remote.", name, level);
  AddStatusEffect(name, data ? data->time : duration, data, maker ? &maker->GetObject() : nullptr, triggerBuffName,
                  true);
}

// The flag travels as 1 or 0 and is read back as an integer. `isSyncing` is true here, so a slave
// gets past the role check even when the flag is 0.
void Character::OnRemoveStatusEffectRemotely(const CharacterSyncAgent::UserEvent& event) {
  using namespace CommonExtern;
  RemoveStatusEffect(GetString(event.args, "effectName"), GetInt(event.args, "removeRemotely") != 0, true);
}

}  // namespace quillmoor
