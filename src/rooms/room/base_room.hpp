#pragma once

#include <optional>
#include <span>

#include "engine/scene/component.hpp"
#include "foundation/collections/keyed_list.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/vocabulary/hero_slot.hpp"

namespace quillmoor {

class Character;
class FightableCharacter;
class Monster;
class Player;
struct CustomRoomMessage;

/// What every room has, with or without a battle: the scene root, the registry of characters, the players' hero slots
/// and the AI lock. A player has up to three heroes, each a `Player`; the one in slot 1 is active.
class BaseRoom : public Component {
 public:
  static constexpr char RICHAI_TARGET_GROUP[] = "RichAITargetGroup";
  static constexpr char SCENE_CAMERA[] = "SceneCamera";
  static constexpr char SCENE_CAMERA_TARGET[] = "SceneCameraTarget";
  static constexpr char SCENE_CAMERA_FOCUS_CENTER[] = "SceneCameraFocusCenter";

  /// The room that was created last.
  static inline Ref<BaseRoom> current;

  void Created() override;
  void FirstTick() override;
  void Destroyed() override;

  /// True once the scripts have raised "LoadingTasksAllDone".
  bool loadingCompleted() const { return loadingCompleted_; }

  // The scene.

  Ref<Transform> GetSceneRoot() const;
  /// A new, empty object under the scene root.
  Ref<SceneObject> AddRoomObject(std::string name);
  /// Under the descendant with that name, which is made when missing; an empty name stands for the scene root.
  void AttachToScene(SceneObject& object, std::string_view parentName = {});
  Ref<SceneObject> FindSceneObject(std::string_view name, bool activeOnly) const;
  /// Appends those that it finds.
  void FindSceneObjects(std::span<const std::string> names, std::vector<Ref<SceneObject>>& objects,
                        bool activeOnly) const;

  // The registry, by object name.

  /// False for no character, no name or a name that is taken.
  bool AddCharacter(Ref<Character> character);
  /// True also for a character that is not registered.
  bool RemoveCharacter(Ref<Character> character);
  Ref<Character> GetCharacter(std::string_view name) const;
  /// Ids of 0 and below match nobody.
  Ref<Character> GetCharacterByNetworkID(int networkID) const;

  /// The live list, in order of registration. Copy it before calling anything that can add or remove a character.
  const std::vector<Ref<FightableCharacter>>& GetFightableCharacters() const { return fightableCharacters_; }
  /// A snapshot of those of one class.
  template <class T>
  ScratchList<Ref<T>> GetFightableCharacters() const {
    ScratchList<Ref<T>> found;
    for (const Ref<FightableCharacter>& character : fightableCharacters_) {
      if (const Ref<T> match = Cast<T>(character)) found.push_back(match);
    }
    return found;
  }

  // Locks are counted: the AI thinks again when each has been released.

  bool IsLockingCharactersAI() const { return lockingTimes_ > 0; }
  int lockingTimes() const { return lockingTimes_; }
  void LockAllCharactersAI();
  void UnlockAllCharactersAI();

  // Monster groups, which walk in file behind the member with the lowest index.

  /// Among the living members.
  Ref<Monster> GetMonsterGroupHead(int groupID) const;
  bool IsMonsterGroupHead(int groupID, int groupIndex) const;
  /// The member, dead or alive, that the one with this index follows.
  Ref<Monster> GetTargetMonster(int groupID, int groupIndex) const;

  // Players.

  /// The local player's id outlives the rooms.
  static void SetSelfPlayerID(int playerID) { selfPlayerID_ = playerID; }
  static int GetSelfPlayerID() { return selfPlayerID_; }
  bool IsSelfPlayer(int playerID) const { return playerID == selfPlayerID_; }
  bool IsSelfPlayer(Ref<Player> player) const;
  bool IsRobotOrMonster(const Player& player) const;

  Ref<Player> GetPlayer(int playerID, int slot = HeroSlot::Battle) const;
  Ref<Player> GetSelfPlayer(int slot = HeroSlot::Battle) const { return GetPlayer(selfPlayerID_, slot); }
  Ref<Player> GetPlayerByHeroID(int playerID, int heroID) const;
  Ref<Player> GetSelfPlayerByHeroID(int heroID) const { return GetPlayerByHeroID(selfPlayerID_, heroID); }
  /// A snapshot of the player's heroes.
  ScratchList<Ref<Player>> GetPlayers(int playerID) const;
  /// The live list of all heroes.
  const std::vector<Ref<Player>>& GetAllPlayers() const { return players_; }
  /// The heroes that are not monsters. The next call refills the list.
  const std::vector<Ref<Player>>& GetRealPlayers();
  /// Of the player's first hero among the real ones; -1 for none.
  int GetPlayerIndex(int playerID);

  /// True when all of the player's heroes are dead, and when it has none.
  bool AreAllPlayersDead(int playerID) const;
  bool IsPlayerDead(int playerID) const { return AreAllPlayersDead(playerID); }
  /// Only when all of its heroes are dead.
  virtual void RelivePlayer(int playerID);
  void ReliveAllPlayers();

  // Hero switches. `init` is the first activation, for which slot 1 is allowed and the camera jumps.

  bool SwitchSelfPlayer(int slot, bool init = false, bool forceBorn = false);
  /// To the first assist hero that lives.
  bool TrySwitchToNextSelfPlayer();
  bool SwitchRobotPlayer(int playerID, int slot, bool init = false, bool forceBorn = false);
  bool TrySwitchToNextRobotPlayer(int playerID);
  /// Repeats another client's switch on the replicas.
  void SwitchSelfPlayerRemotely(int playerID, int batHeroID, int assHeroID1, int assHeroID2);

 protected:
  virtual void RegisterEvents();
  virtual void UnregisterEvents();
  virtual void OnLoadingTasksAllDone();
  virtual Ref<Transform> GetCameraObject() const;
  virtual void OnAddCharacter(Character& character);
  virtual void OnRemoveCharacter(Character& character);
  virtual void OnActivePlayerSwitched(Player& player) {}

 private:
  struct HeroSwitch;

  void InitSceneCamera();
  void SetCharactersAILocked(bool locked);
  void OnCustomRoomMessage(const CustomRoomMessage& message);

  std::optional<int> FindLivingAssistSlot(int playerID) const;

  static inline int selfPlayerID_ = 0;

  KeyedList<Ref<Character>> characters_;
  std::vector<Ref<FightableCharacter>> fightableCharacters_;
  std::vector<Ref<Player>> players_;
  std::vector<Ref<Player>> realPlayers_;
  int lockingTimes_ = 0;
  bool loadingCompleted_ = false;
};

}  // namespace quillmoor
