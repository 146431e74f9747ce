// Which client simulates a hero, and what its master tells the replicas.
#include <zlib.h>

#include "characters/appearance/character_customization.hpp"
#include "characters/player/player.hpp"
#include "engine/core/format.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/util/safe_call.hpp"
#include "replication/character_sync_manager.hpp"

namespace quillmoor {

namespace Network = GameConsts::Network;

// The AI hero counts as a robot only on the host, which is what makes the host its master in
// CalcNetworkRole.
bool Player::IsRobot() const { return playerData.aiEnabled && CharacterSyncManager::Instance().isHost(); }

Player::Role Player::CalcNetworkRole() {
  if (!IsValidPlayer()) return Role::Local;
  // A delegate, when set, overrides the rules below.
  if (const auto ask = onCalcNetworkRole) return ask();

  // A guest who rejoins a running battle follows even its own heroes, until it has been told where they stand.
  const CharacterSyncManager& hub = CharacterSyncManager::Instance();
  if (hub.roomBattleStarted && !hub.isHost() && hub.isReconnected) return Role::Slave;
  // A robot is thus Master on the host and Slave on the guests, while a player's hero is Master on
  // that player's own client.
  return isSelf() || IsRobot() ? Role::Master : Role::Slave;
}

void Player::SetNetworkRoleForce(Role role, const ScriptTable& state) {
  FightableCharacter::SetNetworkRoleForce(role, state);
  if (state) SetNetworkAttributes(*CommonExtern::ToJsonObject(state));
}

// The id is derived from the player and hero ids, so clients reach the same value without
// exchanging it. The shift leaves 30 bits, so the int is never negative: a checksum of 0xFFFFFFFF
// becomes 1073741823.
void Player::ResetNetworkID() {
  const std::string key = Format("{0}-{1}", playerID(), heroID());
  const uLong checksum = crc32_z(0, reinterpret_cast<const Bytef*>(key.data()), key.size());
  SetNetworkID(static_cast<int>(checksum >> 2));
}

void Player::InitNetwork() {
  FightableCharacter::InitNetwork();
  syncAgent.RegisterUserEventCallback(Network::RELIVE, {this, &Player::OnRemoteRelive});
  syncAgent.RegisterUserEventCallback(Network::CHANGE_APPERANCE, {this, &Player::OnRemoteChangeApperance});
  syncAgent.RegisterUserEventCallback(Network::FREE_MOVE_DIR_CHANGED, {this, &Player::OnRemoteFreeMoveDirChanged});
  syncAgent.RegisterUserEventCallback(Network::ON_CAST_SKILL, {this, &Player::OnRemoteCastSkill});
}

void Player::SyncedStateInfo::Reset(std::string_view name, const BaseState::InitParam* param) {
  stateName = name;
  if (param) initParam = *param;
}

void Player::SyncRemoteState(std::string_view stateName, const BaseState::InitParam* param) {
  // A hero that is still being built only remembers the state. A later one overwrites it, so just
  // the newest is applied once the build completes.
  if (isBuilding()) return lastSyncedStateOnBuilding_.Reset(stateName, param);
  FightableCharacter::SyncRemoteState(stateName, param);
}

bool Player::ApplyLastSyncedStateOnBuilding() {
  // Copied out before the reset, which blanks the stored name so that the same state is not
  // applied twice.
  const SyncedStateInfo held = lastSyncedStateOnBuilding_;
  lastSyncedStateOnBuilding_.Reset({}, nullptr);
  // False means that nothing changed: no state was held, or the hero is already in it.
  if (!held.IsValid() || held.stateName == GetCurrentStateName()) return false;
  ForceChangeStateByName(held.stateName, &held.initParam);
  return true;
}

void Player::OnBuildCompleted() {
  if (syncAgent.isSlave()) ApplyLastSyncedStateOnBuilding();
}

std::vector<ResourcePtr> Player::SetupComstomization(const CustomizationConfig& config, Delegate<void()> onCompleted) {
  if (!customization) {
    // The callback still runs when there is nothing to customize, so the caller is not left
    // waiting.
    CommonExtern::SafeCall(std::move(onCompleted));
    return {};
  }
  // Set before Setup, so that it is in place however early the setup completes.
  customization->onSetupCompleted = std::move(onCompleted);
  std::vector<ResourcePtr> loads = customization->Setup(config);
  // Only a master sends this. A replica comes through here from OnRemoteChangeApperance, and must
  // not send the change back.
  if (syncAgent.isMaster()) SendChangeApperance(config);
  return loads;
}

void Player::SendRelive() { syncAgent.SendEvent(Network::RELIVE); }

void Player::OnRemoteRelive(const UserEvent& event) {
  RelivePlayer(true);
  Messenger::Broadcast(Network::REMOTE_RELIVE, Ref(this));
}

void Player::SendChangeApperance(const CustomizationConfig& config) {
  syncAgent.SendEvent(
      Network::CHANGE_APPERANCE,
      {{"head", config.head}, {"body", config.body}, {"ornament", config.ornament}, {"weapon", config.weapon}});
}

void Player::OnRemoteChangeApperance(const UserEvent& event) {
  CustomizationConfig config;
  config.From(event.args);
  SetupComstomization(config, nullptr);
}

void Player::SendFreeMove(Vector3 lookDir, Vector3 moveDir) {
  // On a master these fields hold what was last sent, so an unchanged direction costs no event. If
  // only one of the two changed, both are still sent.
  const bool turned = lookDir != preLookDir_, veered = moveDir != preMoveDir_;
  if (turned) preLookDir_ = lookDir;
  if (veered) preMoveDir_ = moveDir;
  if (!turned && !veered) return;

  // One object is reused between calls. Both keys are set each time, so no value is left over from
  // another hero.
  static JsonObject args;
  args.Set("lookDir", preLookDir_);
  args.Set("moveDir", preMoveDir_);
  syncAgent.SendEvent(Network::FREE_MOVE_DIR_CHANGED, args);
}

// Only stores the directions; ReplayFreeMove applies them on the following updates.
void Player::OnRemoteFreeMoveDirChanged(const UserEvent& event) {
  preLookDir_ = VectorArgument(event.args, "lookDir");
  preMoveDir_ = VectorArgument(event.args, "moveDir");
}

void Player::SendCastSkill(int slotIndex) {
  static JsonObject args;
  args.Set("slotIndex", slotIndex);
  syncAgent.SendEvent(Network::ON_CAST_SKILL, args);
}

void Player::OnRemoteCastSkill(const UserEvent& event) { onCastSkill(CommonExtern::GetInt(event.args, "slotIndex")); }

}  // namespace quillmoor
