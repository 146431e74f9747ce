/*
 * Runs a board on which a token walks from slot to slot, dice are rolled and models are placed on
 * the slots. MoveToSlot only records the target and the callback; Tick then calls Move, which
 * advances currentSlotIndex_ one neighbour at a time until it equals targetSlotIndex_.
 * MoveToSlotImmediately skips the walk. The speed from SetAnimSpeed scales the walk, the run clip
 * and the dice alike. Created must have run first, since it finds the clip players and the token's
 * materials.
 */
#include "rooms/scenes/dungeon.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "ui/audio/fmod_audio_source.hpp"
#include "ui/audio/sound_manager.hpp"
#include "ui/follow/follower.hpp"

namespace quillmoor {

ENGINE_RECORD(Dungeon::ResInfo) {
  type.Field("resName", &Dungeon::ResInfo::resName).Field("prefab", &Dungeon::ResInfo::prefab);
}

ENGINE_TYPE(Dungeon, Component) {
  type.Field("player", &Dungeon::player)
      .Field("moveSpeed", &Dungeon::moveSpeed)
      .Field("cameraRoot", &Dungeon::cameraRoot)
      .Field("slotRoot", &Dungeon::slotRoot)
      .Field("diceRoot", &Dungeon::diceRoot)
      .Field("diceTime", &Dungeon::diceTime)
      .Field("stepSound", &Dungeon::stepSound)
      .Field("resInfos", &Dungeon::resInfos);
}

void Dungeon::Created() {
  current = this;
  if (!slotRoot) Log::Error("slotRoot is not set");
  if (diceRoot) {
    // The search includes inactive objects, so the dice are found even if they are already hidden
    // in the scene. They are shown only during a roll.
    diceAnim_ = diceRoot->GetComponentInChildren<ClipPlayer>(Inactive::Include);
    diceRoot->GetObject().SetActive(false);
  }
  if (player) SetUpToken();
}

void Dungeon::FirstTick() {
  // -1 matches no slot, so the call below is not taken for a move to the slot the token is already
  // on.
  currentSlotIndex_ = -1;
  MoveToSlotImmediately(0);
}

void Dungeon::Tick() {
  UpdatePlayerMats();
  if (isMoving_) Move();
}

void Dungeon::Destroyed() {
  StopMoving();  // The footsteps play on the listener, which outlives the scene.
  // Another Dungeon may have become current in the meantime, and its pointer must not be cleared.
  if (current == this) current = nullptr;
}

void Dungeon::SetAnimSpeed(float speed) {
  animSpeed_ = speed;
  if (const auto run = playerAnim_ ? playerAnim_->GetState(Anim_Run) : nullptr) run->speed = speed;
  if (!diceAnim_) return;
  for (const Ref<ClipState>& roll : diceAnim_->GetStates()) roll->speed = speed;
}

void Dungeon::PlayDiceAnim(std::string animName, Action onCompleted) {
  // Without dice the callback runs at once, so a caller waiting for the roll goes on.
  if (!diceAnim_) return CommonExtern::SafeCall(onCompleted);
  StartTask(RollDice(std::move(animName), std::move(onCompleted)));
}

void Dungeon::MoveToSlotImmediately(int slotIndex) {
  if (slotIndex == currentSlotIndex_ || !player) return;
  const Ref<Transform> slot = GetSlot(slotIndex);
  if (!slot) return;

  PlayAnim(Anim_Idle);
  StopMoving();
  currentSlotIndex_ = slotIndex;
  player->SetPosition(slot->GetPosition());
  if (const Ref<Transform> next = GetSlot(slotIndex + 1)) player->LookAt(next->GetPosition());
}

void Dungeon::MoveToSlot(int slotIndex, Action onMoveCompleted) {
  if (slotIndex == currentSlotIndex_) return;
  if (!player || !GetSlot(slotIndex)) return CommonExtern::SafeCall(onMoveCompleted);

  PlayAnim(Anim_Run);
  // The footsteps start only if the token was standing. During a walk a new call just replaces the
  // target and the callback, and the sound plays on.
  if (!std::exchange(isMoving_, true)) PlayStepSound(true);
  targetSlotIndex_ = slotIndex;
  onMoveCompleted_ = std::move(onMoveCompleted);
}

void Dungeon::SetSlotMats(const ScriptTable& table) {
  using namespace CommonExtern;
  for (const ScriptTable row : GetArrayEnumerator(table)) {
    SetSlotMat(GetIntLoosely(row, "slotIndex"), GetStringLoosely(row, "resName"));
  }
}

void Dungeon::RemoveSlotModel(int slotIndex) {
  // The entry leaves the map even when its model is already gone. Clear depends on this: its loop
  // ends because each call takes one entry out.
  if (const auto placed = slotModels_.extract(slotIndex); placed && placed.mapped()) Destroy(*placed.mapped());
}

void Dungeon::Clear() {
  while (!slotModels_.empty()) RemoveSlotModel(slotModels_.begin()->first);
}

void Dungeon::SetUpToken() {
  playerAnim_ = player->GetComponent<ClipPlayer>();
  const auto follower = cameraRoot ? cameraRoot->GetComponent<Follower>() : nullptr;
  // A camera that already follows something keeps its target.
  if (follower && !follower->target) follower->ResetTarget(player);

  // The token's shader draws its own shadow on the board.
  for (const Ref<Renderer>& renderer : player->GetComponentsInChildren<Renderer>()) {
    const Ref<Material> material = renderer->GetMaterial();
    if (!material) continue;
    playerMats_.push_back(material);
    // The height of the board is written once here, while UpdatePlayerMats refreshes the centre of
    // the shadow every tick.
    if (slotRoot) material->SetFloat("_GroundHeight", slotRoot->GetPosition().y);
  }
}

Ref<Transform> Dungeon::GetSlot(int slotIndex) const {
  if (slotRoot && slotIndex >= 0 && slotIndex < slotRoot->ChildCount()) return slotRoot->GetChild(slotIndex);
  Log::Error("Cannot find slot by slotIndex: {0}", slotIndex);
  return nullptr;
}

Ref<SceneObject> Dungeon::GetResPrefab(std::string_view resName) const {
  const auto info = std::ranges::find(resInfos, resName, &ResInfo::resName);
  if (info != resInfos.end()) return info->prefab;
  Log::Error("Cannot find res info by resName: {0}", resName);
  return nullptr;
}

void Dungeon::SetSlotMat(int slotIndex, std::string_view resName) {
  // The old model goes first, whatever follows, so an empty or unknown name leaves the slot bare.
  // An empty name is the quiet way to clear a slot, since only an unknown one logs an error.
  RemoveSlotModel(slotIndex);
  const Ref<SceneObject> source = resName.empty() ? nullptr : GetResPrefab(resName);
  const Ref<Transform> slot = source ? GetSlot(slotIndex) : nullptr;
  if (!slot) return;

  const Ref<SceneObject> model = Instantiate(source);
  CommonExtern::AttachToParent(model->GetTransform(), slot);
  slotModels_[slotIndex] = model;
}

Task<> Dungeon::RollDice(std::string animName, Action onCompleted) {
  diceRoot->GetObject().SetActive(true);
  diceAnim_->Play(animName);
  co_await Seconds(diceTime / animSpeed_);
  if (diceRoot) diceRoot->GetObject().SetActive(false);
  CommonExtern::SafeCall(onCompleted);
}

void Dungeon::PlayAnim(std::string_view anim) const {
  if (playerAnim_) playerAnim_->CrossFade(anim);
}

void Dungeon::PlayStepSound(bool playing) {
  if (!stepSound.IsValid()) return;
  if (!playing) return SoundManager::StopAudio(stepSoundSrc_, stepSound.audioClip.eventName, false);
  // Starting a sound needs the manager's instance, and without one the walk is silent. Stopping
  // goes through a static call and the source remembered here.
  if (const Ref<SoundManager> sounds = SoundManager::Instance) {
    stepSoundSrc_ =
        sounds->PlaySound(stepSound.audioClip, stepSound.audioVolume, stepSound.fadeInStep, stepSound.fadeOutStep);
  }
}

void Dungeon::UpdatePlayerMats() const {
  if (!player) return;
  static const ShaderName centerX("_ShadowCenterX"), centerZ("_ShadowCenterZ");
  for (const Ref<Material>& material : playerMats_) {
    if (!material) continue;
    material->SetFloat(centerX, player->GetPosition().x);
    material->SetFloat(centerZ, player->GetPosition().z);
  }
}

void Dungeon::Move() {
  const int nextIndex = currentSlotIndex_ + (targetSlotIndex_ >= currentSlotIndex_ ? 1 : -1);
  const Ref<Transform> from = GetSlot(currentSlotIndex_), to = GetSlot(nextIndex);
  if (!player || !from || !to) return StopMoving();

  player->LookAt(to->GetPosition());
  const float step = moveSpeed * Time::Delta() * animSpeed_;
  if (step >= Distance(to->GetPosition(), player->GetPosition())) currentSlotIndex_ = nextIndex;
  // At a slot on the way the token still takes its whole step, and the next tick turns it to the
  // following slot. Only the target slot is hit exactly, by setting the position below.
  if (currentSlotIndex_ != targetSlotIndex_) return player->Translate(Vector3::forward * step, Space::Self);

  player->SetPosition(to->GetPosition());
  PlayAnim(Anim_Idle);
  StopMoving();
  // The callback comes last, so that it can start the next walk; a StopMoving after it would end
  // that walk at once.
  CommonExtern::SafeCall(onMoveCompleted_);
}

void Dungeon::StopMoving() {
  PlayStepSound(false);
  isMoving_ = false;
}

}  // namespace quillmoor
