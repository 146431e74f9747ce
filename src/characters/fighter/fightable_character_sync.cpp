/*
 * Keeps the copies of a fighter on other machines in step with the master. A Sync method packs a
 * change into an event, and the OnRemote handler registered for it in InitNetwork unpacks and
 * applies it on the replica. Most senders do nothing unless the agent is master, so shared game
 * code may call them on either side. HP and SP events carry both the change and the resulting
 * value, while GetNetworkAttributes and SetNetworkAttributes move a whole snapshot, position
 * included.
 */
#include "characters/fighter/fightable_character.hpp"
#include "characters/player/player.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/data_access.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "ui/hud/texts/hp_change_args.hpp"

namespace quillmoor {
namespace {

using CommonExtern::GetDouble;
using CommonExtern::GetFloat;
using CommonExtern::GetInt;
using CommonExtern::GetString;

namespace Network = GameConsts::Network;

/// Sends from one record that keeps its storage, since hits send events. Sending copies it before anything else runs.
void Send(CharacterSyncAgent& agent, std::string_view event,
          std::initializer_list<std::pair<std::string_view, Value>> args) {
  static JsonObject shared;
  // Without this, keys of the previous event would go out with the new one: an armor event sent
  // after an HP event would still carry `buffName`.
  shared.Clear();
  for (const auto& [key, value] : args) shared.Set(key, value);
  agent.SendEvent(event, shared);
}

}  // namespace

void FightableCharacter::InitNetwork() {
  Character::InitNetwork();
  // Each row ties an event name to the method that reads it, with this fighter as the receiver. A
  // new event needs a row here, and its handler must read the same keys that its sender writes.
  const std::pair<std::string_view, void (FightableCharacter::*)(const UserEvent&)> handlers[] = {
      {Network::CHANGE_HP, &FightableCharacter::OnRemoteChangeHP},
      {Network::CHANGE_MAX_HP, &FightableCharacter::OnRemoteChangeMaxHP},
      {Network::CHANGE_SP, &FightableCharacter::OnRemoteChangeSP},
      {Network::CHANGE_ARMOR, &FightableCharacter::OnRemoteChangeArmor},
      {Network::HP_FLOATING_TEXT, &FightableCharacter::OnRemoteFloatingText},
      {Network::FORCE_SYNC_NET_ATTRIBUTES, &FightableCharacter::OnRemoteNetAttributes},
      {Network::FLINCH_ON_HIT, &FightableCharacter::OnRemoteFlinch},
      {Network::CHARACTER_ENHANCEMENT, &FightableCharacter::OnRemoteEnhancement},
  };
  for (const auto& [name, handler] : handlers) syncAgent.RegisterUserEventCallback(name, {this, handler});
}

// A vector with a NaN or infinite component becomes zero, so that such numbers do not reach the
// move agent; for `moveTo`, zero means no move.
Vector3 FightableCharacter::VectorArgument(const JsonObject& args, std::string_view key) {
  const auto vector = args.Get(key).AsOr<Vector3>();
  return vector.IsFinite() ? vector : Vector3::zero;
}

// A maker that is not a player is sent as player 0, so replicas learn only of makers that are
// players. `curHP` is read here, so call this after the HP has been changed.
void FightableCharacter::SyncHPChangeToSlave(double amount, double change, const HPChangeOptions& options) {
  if (!syncAgent.isMaster()) return;
  const auto player = Cast<Player>(options.maker);
  Send(syncAgent, Network::CHANGE_HP,
       {{"playerID", player ? player->playerData.playerID : 0},
        {"status", ToUnderlying(options.status)},
        {"buffName", options.buffName},
        {"amount", amount},
        {"curHP", curHP()},
        {"change", change}});
}

void FightableCharacter::OnRemoteChangeHP(const UserEvent& event) {
  // The options hold only a view of the name, so the string has to live until ChangeHP returns.
  const std::string buffName = GetString(event.args, "buffName");
  // The replica does not go to its dead state by itself: the master's change of state follows.
  ChangeHP(GetDouble(event.args, "amount"),
           {.maker = RoomStatic::GetPlayer(GetInt(event.args, "playerID")),
            .status = static_cast<ChangeStatus>(GetInt(event.args, "status")),
            .buffName = buffName,
            .ignoreDeadState = true},
           SyncedChange<double>{GetDouble(event.args, "curHP"), GetDouble(event.args, "change")});
}

void FightableCharacter::SyncMaxHPChangeToSlave(int playerID, double newMaxHP) {
  if (syncAgent.isMaster()) Send(syncAgent, Network::CHANGE_MAX_HP, {{"playerID", playerID}, {"maxHP", newMaxHP}});
}

void FightableCharacter::OnRemoteChangeMaxHP(const UserEvent& event) {
  // A replica that is dead, not interactive or past the end of the battle keeps its old maximum.
  if (interactive() && !isDead && !RoomStatic::status().isBattleEnded) SetMaxHP(GetDouble(event.args, "maxHP"));
}

void FightableCharacter::SyncSPChangeToSlave(float amount, float change, ChangeStatus status) {
  if (!syncAgent.isMaster()) return;
  Send(syncAgent, Network::CHANGE_SP,
       {{"amount", amount}, {"change", change}, {"status", ToUnderlying(status)}, {"curSP", curSP()}});
}

void FightableCharacter::OnRemoteChangeSP(const UserEvent& event) {
  ChangeSP(GetFloat(event.args, "amount"), static_cast<ChangeStatus>(GetInt(event.args, "status")), false,
           SyncedChange<float>{GetFloat(event.args, "curSP"), GetFloat(event.args, "change")});
}

void FightableCharacter::SyncArmorToSlave() {
  if (syncAgent.isMaster())
    Send(syncAgent, Network::CHANGE_ARMOR, {{"armor", curArmor_}, {"armorRecRemainTime", armorRecRemainTime}});
}

void FightableCharacter::OnRemoteChangeArmor(const UserEvent& event) {
  SetSlaveArmor(GetDouble(event.args, "armor"), GetFloat(event.args, "armorRecRemainTime"));
}

void FightableCharacter::SetSlaveArmor(double armor, float recRemainTime) {
  if (!syncAgent.isSlave()) return;
  SetCurArmor(armor);
  armorRecRemainTime = recRemainTime;
}

void FightableCharacter::BroadcasAndSyncHPFloatingText(const HPChangeArgs& args) {
  // A slave leaves the text to the master's event, since showing its own as well would double it.
  // A fighter that is neither slave nor master shows the text and sends nothing.
  if (syncAgent.isSlave()) return;
  // Read first: a listener may make another text, and all texts share one record.
  const int effect = ToUnderlying(args.effect), type = ToUnderlying(args.type);
  const double value = args.value;
  BroadcasHPFloatingText(args);
  if (syncAgent.isMaster())
    Send(syncAgent, Network::HP_FLOATING_TEXT, {{"effect", effect}, {"type", type}, {"value", value}});
}

void FightableCharacter::OnRemoteFloatingText(const UserEvent& event) {
  BroadcasHPFloatingText(HPChangeArgs::Make(static_cast<HPChangeEffect>(GetInt(event.args, "effect")),
                                            static_cast<HPChangeValueType>(GetInt(event.args, "type")),
                                            GetDouble(event.args, "value")));
}

void FightableCharacter::SyncFlinchOnHit(Vector3 lookTo, Vector3 moveTo, float moveTime) {
  if (!syncAgent.isMaster() || (lookTo == Vector3::zero && moveTo == Vector3::zero)) return;
  Send(syncAgent, Network::FLINCH_ON_HIT, {{"lookTo", lookTo}, {"moveTo", moveTo}, {"moveTime", moveTime}});
}

void FightableCharacter::OnRemoteFlinch(const UserEvent& event) {
  moveAgent->LookTo(VectorArgument(event.args, "lookTo"));
  const Vector3 moveTo = VectorArgument(event.args, "moveTo");
  if (moveTo != Vector3::zero) moveAgent->Move(moveTo, GetFloat(event.args, "moveTime"));
}

void FightableCharacter::SyncEnhancementToSlave() {
  if (syncAgent.isMaster()) Send(syncAgent, Network::CHARACTER_ENHANCEMENT, {{"enhancement", enhancement_->ToArray()}});
}

void FightableCharacter::OnRemoteEnhancement(const UserEvent& event) {
  // The values travel as a bare list, so both ends must agree on their order.
  enhancement_->FromArray(event.args.Get("enhancement").AsOr<std::vector<float>>());
}

void FightableCharacter::GetNetworkAttributes(JsonObject& data) const {
  const Vector3 position = GetTransform().GetPosition();
  data.Set("hp", curHP());
  data.Set("curArmor", curArmor_);
  data.Set("armorRecRemainTime", armorRecRemainTime);
  data.Set("posX", position.x);
  data.Set("posY", position.y);
  data.Set("posZ", position.z);
}

void FightableCharacter::SetNetworkAttributes(const JsonObject& data) {
  // A record may be partial: an attribute whose key is absent keeps its value. `posX` stands for
  // the whole position, so the three coordinates must come together.
  if (data.Contains("hp")) SetCurHP(GetDouble(data, "hp"));
  if (data.Contains("curArmor")) SetCurArmor(GetDouble(data, "curArmor"));
  if (data.Contains("armorRecRemainTime")) armorRecRemainTime = GetFloat(data, "armorRecRemainTime");
  if (data.Contains("posX"))
    moveAgent->Teleport({GetFloat(data, "posX"), GetFloat(data, "posY"), GetFloat(data, "posZ")});
  // Follows from the HP alone: a record with `hp` 0 marks the fighter dead, and one with 25 marks
  // it alive again. Only the flag changes here, not the state.
  isDead = curHP() <= 0.0;
}

void FightableCharacter::SyncNetAttributesToSlave(const FightableCharacter& character) {
  // The ID tells the receiver whose record this is, since one fighter's agent may carry the
  // attributes of another.
  JsonObject args = {{"networkID", character.networkID()}};
  character.GetNetworkAttributes(args);
  syncAgent.SendEvent(Network::FORCE_SYNC_NET_ATTRIBUTES, args);
}

void FightableCharacter::OnRemoteNetAttributes(const UserEvent& event) {
  if (const auto character = RoomStatic::GetFightableCharacterByNetworkID(GetInt(event.args, "networkID"))) {
    character->SetNetworkAttributes(event.args);
  }
}

}  // namespace quillmoor
