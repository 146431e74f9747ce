#pragma once

#include <map>
#include <string>

#include "engine/core/asset.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/vocabulary/audio_records.hpp"

namespace engine {
class ClipPlayer;
class Material;
class ScriptTable;
}  // namespace engine

namespace quillmoor {

/// Shows the dice board: a token that runs from square to square, the dice, and models on the squares. The rules are
/// the scripts'.
class Dungeon : public Component {
 public:
  using Action = Delegate<void()>;

  /// A model that the scripts may put on a square.
  struct ResInfo {
    std::string resName;
    AssetRef<SceneObject> prefab;
  };

  static constexpr char Anim_Idle[] = "idle";
  static constexpr char Anim_Run[] = "run";
  static inline Ref<Dungeon> current;

  void Created() override;
  void FirstTick() override;
  void Tick() override;
  void Destroyed() override;

  /// Of the dice and of the token.
  void SetAnimSpeed(float speed);
  void PlayDiceAnim(std::string animName, Action onCompleted);

  /// Ends a running move without its callback.
  void MoveToSlotImmediately(int slotIndex);
  /// Never calls back for the square that the token is on, and at once for one that does not exist.
  void MoveToSlot(int slotIndex, Action onMoveCompleted);

  /// Rows of "slotIndex" and "resName". An empty name clears its square.
  void SetSlotMats(const ScriptTable& table);
  void RemoveSlotModel(int slotIndex);
  void Clear();

  Ref<Transform> player;
  float moveSpeed = 0.0f;
  Ref<Transform> cameraRoot;
  Ref<Transform> slotRoot;  ///< Its children are the squares, in order.
  Ref<Transform> diceRoot;
  float diceTime = 2.5f;    ///< Seconds for which the dice shows, at speed 1.
  BaseAudioInfo stepSound;  ///< Always flat.
  std::vector<ResInfo> resInfos;

 private:
  void SetUpToken();
  Ref<Transform> GetSlot(int slotIndex) const;
  Ref<SceneObject> GetResPrefab(std::string_view resName) const;
  void SetSlotMat(int slotIndex, std::string_view resName);
  Task<> RollDice(std::string animName, Action onCompleted);
  void PlayAnim(std::string_view anim) const;
  void PlayStepSound(bool playing);
  void UpdatePlayerMats() const;
  void Move();
  void StopMoving();

  Ref<ClipPlayer> playerAnim_;
  Ref<ClipPlayer> diceAnim_;
  std::vector<Ref<Material>> playerMats_;
  std::map<int, Ref<SceneObject>> slotModels_;
  Ref<FmodAudioSource> stepSoundSrc_;
  bool isMoving_ = false;
  int currentSlotIndex_ = -1;
  int targetSlotIndex_ = 0;
  Action onMoveCompleted_;
  float animSpeed_ = 1.0f;
};

}  // namespace quillmoor
