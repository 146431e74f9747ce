/*
 * Packs a character's pose, state changes and named events into a pooled record, and applies such
 * records to a replica. Sending methods fill the pending record through reliableEvent(), then pass
 * the agent to the manager, which takes the record away; whatever was set before that handover
 * travels together. On the receiving side the pose is applied before the state, and named events
 * go to the callback registered under their name. Pose numbers cross as fixed-point integers.
 */
#include "replication/character_sync_agent.hpp"

#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "net/codec/state_records.hpp"
#include "replication/character_sync_manager.hpp"
#include "replication/synced_character.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/states/character_base_state.hpp"
#include "statemachine/support/character_states_manager.hpp"

namespace quillmoor {
namespace {

using Proto::ParamInfo;
using Proto::RemoteCharState;

// Each kind goes into its own field, so that LoadValue() can restore the type. An unsupported kind
// is logged and leaves an entry with only a name, from which LoadValue() sets nothing.
void StoreValue(ParamInfo& entry, const Value& value) {
  switch (value.Kind()) {
    case ValueKind::Int32: return entry.SetIValue(value.As<int>());
    case ValueKind::Float: return entry.SetFValue(value.As<float>());
    case ValueKind::Double: return entry.SetDValue(value.As<double>());
    case ValueKind::Text: return entry.SetSValue(value.As<std::string_view>());
    case ValueKind::FloatArray: return entry.SetFValueList(*value.GetIf<std::vector<float>>());
    case ValueKind::IntArray: return entry.SetIValueList(*value.GetIf<std::vector<int>>());
    case ValueKind::Vector3: {
      // A vector takes three fields, and LoadValue() rebuilds it only when all three are present.
      const auto vector = value.As<Vector3>();
      entry.SetX(vector.x);
      entry.SetY(vector.y);
      entry.SetZ(vector.z);
      return;
    }
    default: Log::Error("[Network] Unknown type to proto:{0}, type:{1}", entry.name(), value.TypeName());
  }
}

/// Of several values in one entry, the last in this order wins.
void LoadValue(const ParamInfo& entry, JsonObject& args) {
  const std::string_view name = entry.HasField(ParamInfo::kName) ? entry.name() : std::string_view();
  if (entry.HasField(ParamInfo::kIValue)) args.Set(name, entry.iValue());
  if (entry.HasField(ParamInfo::kSValue)) args.Set(name, entry.sValue());
  if (entry.HasField(ParamInfo::kFValue)) args.Set(name, entry.fValue());
  if (entry.HasField(ParamInfo::kDValue)) args.Set(name, entry.dValue());
  if (entry.HasField(ParamInfo::kFValueList)) args.Set(name, entry.fValueList());
  if (entry.HasField(ParamInfo::kIValueList)) args.Set(name, entry.iValueList());
  if (entry.HasField(ParamInfo::kX) && entry.HasField(ParamInfo::kY) && entry.HasField(ParamInfo::kZ)) {
    args.Set(name, Vector3{entry.x(), entry.y(), entry.z()});
  }
}

}  // namespace

// With seven fraction bits the factor is 128: 1.5 travels as 192 and reads back as 1.5.
// Differences finer than 1/128 are lost.
int CharacterSyncAgent::Fixed::FromFloat(float value) { return Math::ToInt(value * (1 << FRACT_BITS)); }

CharacterSyncAgent::CharacterSyncAgent(ISyncedCharacter& character) : character_(character) {
  // From here on each change of state leads through ForceSync() to SendState(), which sends only
  // for a master.
  character.AddOnCurrentStateChangedEvent({this, &CharacterSyncAgent::OnCurrentStateChanged});
}

CharacterSyncAgent::~CharacterSyncAgent() {
  // A record still being put together goes back to its pool. One that was handed over has left
  // this pointer empty, so it is not released twice.
  if (charState_) charState_->Release();
}

CharacterSyncAgent::Role CharacterSyncAgent::role() const {
  // Single-player mode hides the stored role without changing it. As isMaster() is then false, the
  // sending methods all do nothing.
  return CharacterSyncManager::Instance().isSinglePlayerMode ? Role::Local : role_;
}

void CharacterSyncAgent::SetRole(Role role) {
  role_ = role;
  Log::Info("[Network] Set role: character={0}, role={1}", character_.networkID(), role);
}

void CharacterSyncAgent::RegisterUserEventCallback(std::string_view name, UserEventCallback callback) {
  if (!userEventCallbacks_.emplace(name, std::move(callback)).second) {
    Log::Error("User event [{0}] already bound a callback", name);
  }
}

void CharacterSyncAgent::RemoveUserEventCallback(std::string_view name) {
  userEventCallbacks_.erase(std::string(name));
}

void CharacterSyncAgent::SendEvent(std::string_view name) {
  if (!isMaster()) return;
  reliableEvent().SetEvent(name);
  CharacterSyncManager::Instance().SendSyncEventToServer(*this);
}

void CharacterSyncAgent::SendEvent(std::string_view name, const JsonObject& args) {
  if (!isMaster()) return;
  // The arguments must go in first, because the call below hands the record over. Added
  // afterwards, they would land in the next record.
  ToProto(args, reliableEvent().StartArgs());
  SendEvent(name);
}

void CharacterSyncAgent::SendState(std::string_view stateName, const JsonObject& param) {
  if (!isMaster()) return;
  reliableEvent().SetState(CharacterStatesManager::GetStateIndexByName(stateName));
  ToProto(param, reliableEvent().StartArgs());
  // This call does the actual sending, so a change of state carries the pose at that moment.
  SyncTransform(character_.cachedTransform());
}

void CharacterSyncAgent::SyncTransform(const Transform& transform) {
  if (!isMaster()) return;
  // Update() compares against these, so they must hold what was last sent, whichever method caused
  // the sending.
  lastPosition_ = transform.GetPosition();
  lastRotation_ = transform.GetRotation();
  RemoteCharState& record = reliableEvent();
  record.SetPosX(Fixed::FromFloat(lastPosition_.x));
  record.SetPosY(Fixed::FromFloat(lastPosition_.y));
  record.SetPosZ(Fixed::FromFloat(lastPosition_.z));
  // Only the turn about the vertical axis travels; the replica rebuilds its rotation with the
  // other two angles at zero.
  record.SetEulerAngleY(Fixed::FromFloat(lastRotation_.EulerAngles().y));
  CharacterSyncManager::Instance().SendSyncEventToServer(*this);
}

void CharacterSyncAgent::ForceSync() {
  if (!isMaster()) return;
  if (const Ref<BaseState> state = character_.GetCurrentState()) SendState(state->name, state->initParam);
}

// The current state decides whether turning or moving is replicated at all. For unit quaternions
// the dot product is the cosine of half the angle between them, so the limit of 0.999999 is a turn
// of about 0.16 degrees.
void CharacterSyncAgent::Update() {
  if (!isMaster()) return;
  const auto state = Cast<CharacterBaseState>(character_.GetCurrentState());
  if (!state) return;
  const Transform& transform = character_.cachedTransform();
  // By the dot product alone, so that the same facing given with the other sign counts as a turn, as peers expect.
  const bool turned = state->syncOnDirChange() && Dot(transform.GetRotation(), lastRotation_) <= 0.999999f;
  const bool moved = state->syncOnPosChange() && transform.GetPosition() != lastPosition_;
  if (turned || moved) SyncTransform(transform);
}

RemoteCharState& CharacterSyncAgent::reliableEvent() {
  if (!charState_) charState_ = RemoteCharState::Alloc();
  return *charState_;
}

std::shared_ptr<RemoteCharState> CharacterSyncAgent::TakeReliableEvent() {
  // Makes a record if none is pending, so the caller does not get null. The move then empties the
  // member, which is what makes the next send start afresh.
  reliableEvent();
  return std::move(charState_);
}

void CharacterSyncAgent::OnReceiveBasicStateChanges(const RemoteCharState& state) {
  if (!isSlave()) return;
  // Starts from the present position, so a coordinate that the record omits stays as it is.
  Vector3 position = character_.cachedTransform().GetPosition();
  if (state.HasField(RemoteCharState::kPosX)) position.x = Fixed::ToFloat(state.posX());
  if (state.HasField(RemoteCharState::kPosY)) position.y = Fixed::ToFloat(state.posY());
  if (state.HasField(RemoteCharState::kPosZ)) position.z = Fixed::ToFloat(state.posZ());
  UpdateTransformFromRemote(position, state.HasField(RemoteCharState::kEulerAngleY)
                                          ? Quaternion::Euler(0.0f, Fixed::ToFloat(state.eulerAngleY()), 0.0f)
                                          : character_.cachedTransform().GetRotation());

  // A record without a state only moves the character.
  if (!state.HasField(RemoteCharState::kState)) return;
  const std::string_view stateName = CharacterStatesManager::GetStateNameByIndex(state.state());
  // Cleared even when no arguments came, or those of the previous state would be passed on with
  // this one.
  stateParam_.Clear();
  if (state.HasField(RemoteCharState::kArgs)) FromProto(state.args(), stateParam_);
  character_.SyncRemoteState(stateName, &stateParam_);
}

void CharacterSyncAgent::HandleRemoteEvents(const RemoteCharState& state) {
  const auto bound = userEventCallbacks_.find(state.event());
  if (bound == userEventCallbacks_.end())
    return Log::Error("Network event has no handler! eventName:{0}", state.event());
  JsonObject args;
  if (state.HasField(RemoteCharState::kArgs)) FromProto(state.args(), args);
  // Called through a copy, so that the handler may remove its own registration while it runs. The
  // arguments are a local object and last only for the call.
  const UserEventCallback callback = bound->second;
  callback({state.event(), args});
}

void CharacterSyncAgent::UpdateTransformFromRemote(Vector3 position, Quaternion rotation) {
  // While the room holds its characters, the remote pose is dropped, rotation included.
  if (RoomStatic::IsLockingCharactersAI()) return;
  Transform& transform = character_.cachedTransform();
  // A player's replica runs by itself between records, and small corrections would only make it stutter.
  if (!dynamic_cast<const Player*>(&character_) || Distance(transform.GetPosition(), position) > posSyncDelta)
    transform.SetPosition(position);
  transform.SetRotation(rotation);
}

void CharacterSyncAgent::ToProto(const JsonObject& args, std::vector<std::shared_ptr<ParamInfo>>& params) {
  for (const auto& [name, value] : args) {
    if (IsBuildinField(name)) continue;
    ParamInfo& entry = *params.emplace_back(ParamInfo::Alloc());
    entry.SetName(name);
    StoreValue(entry, value);
  }
}

void CharacterSyncAgent::FromProto(std::span<const std::shared_ptr<ParamInfo>> params, JsonObject& args) {
  for (const auto& entry : params) {
    if (entry) {
      LoadValue(*entry, args);
    } else {
      // A null entry costs only itself; the remaining ones are still loaded.
      Log::Error("[Network] null param in StateChange event. Maybe the type is mismatching?");
    }
  }
}

bool CharacterSyncAgent::IsBuildinField(std::string_view name) {
  constexpr std::string_view kFields[] = {"state", "posX", "posY", "posZ", "rotX", "rotY", "rotZ", "rotW", "event"};
  return std::ranges::count(kFields, name) > 0;
}

}  // namespace quillmoor
