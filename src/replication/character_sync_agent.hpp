#pragma once

#include <map>
#include <span>

#include "engine/core/event.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Transform;
}

namespace quillmoor {

class ISyncedCharacter;

namespace Proto {
class ParamInfo;
class RemoteCharState;
}  // namespace Proto

/// One character's half of replication. A master sends its pose, its changes of state and named events; a replica
/// (slave) applies what arrives; a local character does neither.
class CharacterSyncAgent : public Tracked {
 public:
  /// `AutoDetect` is a request: the character is to work its role out.
  enum class Role { AutoDetect, Local, Master, Slave };

  struct UserEvent {
    std::string_view name;
    const JsonObject& args;
  };
  using UserEventCallback = Delegate<void(const UserEvent&)>;

  /// Lengths and angles travel as integers with seven fraction bits.
  struct Fixed {
    static constexpr int FRACT_BITS = 7;
    static int FromFloat(float value);
    static float ToFloat(int value) { return static_cast<float>(value) / (1 << FRACT_BITS); }
  };

  /// A replica of a player is moved only when it is farther than this from where its master is.
  static inline float posSyncDelta = 0.8f;

  /// The agent is a member of its character, and subscribes to its changes of state at once.
  explicit CharacterSyncAgent(ISyncedCharacter& character);
  CharacterSyncAgent(const CharacterSyncAgent&) = delete;
  ~CharacterSyncAgent();

  ISyncedCharacter& character() const { return character_; }

  /// Reads `Local` in single-player mode, whatever is stored.
  Role role() const;
  void SetRole(Role role);
  bool isLocal() const { return role() == Role::Local; }
  bool isMaster() const { return role() == Role::Master; }
  bool isSlave() const { return role() == Role::Slave; }
  bool isLocalOrMaster() const { return isLocal() || isMaster(); }

  /// A second callback for a name is refused with an error.
  void RegisterUserEventCallback(std::string_view name, UserEventCallback callback);
  void RemoveUserEventCallback(std::string_view name);

  // The master's side; in any other role these do nothing. Test `isMaster` first where building `args` would allocate.
  void SendEvent(std::string_view name);
  void SendEvent(std::string_view name, const JsonObject& args);
  void SendState(std::string_view stateName, const JsonObject& param);
  void SyncTransform(const Transform& transform);
  /// Sends the current state again.
  void ForceSync();
  /// Sends the pose if it has changed in a way that the current state replicates. Called ten times a second.
  void Update();

  /// The record that is being put together; taken from the pool when there is none.
  Proto::RemoteCharState& reliableEvent();
  /// Hands that record over. The next send starts a new one.
  std::shared_ptr<Proto::RemoteCharState> TakeReliableEvent();

  // The replica's side.
  void OnReceiveBasicStateChanges(const Proto::RemoteCharState& state);
  void HandleRemoteEvents(const Proto::RemoteCharState& state);
  void UpdateTransformFromRemote(Vector3 position, Quaternion rotation);

  /// Appends a typed entry for each member of `args`, except those named like a field of the state record.
  static void ToProto(const JsonObject& args, std::vector<std::shared_ptr<Proto::ParamInfo>>& params);
  static void FromProto(std::span<const std::shared_ptr<Proto::ParamInfo>> params, JsonObject& args);
  static bool IsBuildinField(std::string_view name);

 private:
  void OnCurrentStateChanged(const std::string& stateName) { ForceSync(); }

  ISyncedCharacter& character_;  ///< Not owned: the character owns the agent.
  Role role_ = Role::Local;
  Vector3 lastPosition_;
  Quaternion lastRotation_;
  std::map<std::string, UserEventCallback, std::less<>> userEventCallbacks_;
  std::shared_ptr<Proto::RemoteCharState> charState_;
  JsonObject stateParam_;  ///< Refilled for every state that arrives.
};
ENGINE_ENUM(CharacterSyncAgent::Role, AutoDetect, Local, Master, Slave)

}  // namespace quillmoor
