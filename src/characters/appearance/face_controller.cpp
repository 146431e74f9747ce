/*
 * Animates a face by moving texture offsets over two atlases. The eyes and the mouth each have a
 * Channel, whose member pointers select the frame list and the grid, so both run through the same
 * code. Created prepares the materials and starts the default animation, and Tick then steps each
 * channel on its own timer.
 */
#include "characters/appearance/face_controller.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_RECORD(FaceController::AnimData) {
  using AnimData = FaceController::AnimData;
  type.Field("once", &AnimData::once)
      .Field("customIndex", &AnimData::customIndex)
      .Field("eyeFrames", &AnimData::eyeFrames)
      .Field("mouthFrames", &AnimData::mouthFrames);
}

ENGINE_TYPE(FaceController, Component) {
  type.Field("eye", &FaceController::eye)
      .Field("mouth", &FaceController::mouth)
      .Field("gridEye", &FaceController::gridEye)
      .Field("gridMouth", &FaceController::gridMouth)
      .Field("fps", &FaceController::fps)
      .Field("defaultAnimIndex", &FaceController::defaultAnimIndex)
      .Field("animations", &FaceController::animations);
}

void FaceController::Created() {
  InitChannel(eyeChannel_, eye);
  InitChannel(mouthChannel_, mouth);
  if (!eye && !mouth) Log::Error("There must be either a eye or a mouth for face controller of {0}.", GetName());
  Play();
}

void FaceController::InitChannel(Channel& channel, Ref<SceneObject> mesh) {
  channel.timer = channel.updateInterval = 1.0f / fps;
  const auto renderer = mesh ? mesh->GetComponent<Renderer>() : nullptr;
  channel.material = renderer ? renderer->GetMaterial() : nullptr;
  const Vector2 grid = this->*channel.grid;
  // Shrinks the texture to one cell: a grid of 4 by 2 gives a scale of 0.25 by 0.5.
  if (channel.material) channel.material->SetTextureScale(TEX, {1.0f / grid.x, 1.0f / grid.y});
}

std::optional<std::size_t> FaceController::GetAnim(int animIndex) const {
  if (animIndex >= 0) {
    // Custom numbers win over places in the list. If the first entry has customIndex 2, asking for
    // 2 gives place 0, not the third entry.
    const auto custom = std::ranges::find(animations, animIndex, &AnimData::customIndex);
    if (custom != animations.end()) return custom - animations.begin();
    if (animIndex < std::ssize(animations)) return animIndex;
  }
  Log::Error("Can not get face anim by animIndex:{0}", animIndex);
  return std::nullopt;
}

void FaceController::Play(int animIndex, bool playDefaultOnAnimEnd) {
  // The default animation never returns to itself, so it can loop or rest on its last cell.
  playDefaultOnEnd_ = playDefaultOnAnimEnd && animIndex != defaultAnimIndex;
  curAnim_ = GetAnim(animIndex);
  if (!curAnim_) return;
  for (Channel* channel : {&eyeChannel_, &mouthChannel_}) {
    channel->index = 0;
    ShowCell(*channel);
  }
}

void FaceController::SetMouthAnimSpeed(float speed) {
  // At 10 fps a speed of 2 gives 0.05 s a cell. The running timer is left alone, so the change
  // counts from the next step.
  if (speed > 0.0f) mouthChannel_.updateInterval = 1.0f / (fps * speed);
}

void FaceController::Tick() {
  // The face holds its expression for the picture that the win camera ends on.
  if (RoomStatic::status().isWinCameraCompleted) return;
  Step(eyeChannel_);
  Step(mouthChannel_);
}

void FaceController::Step(Channel& channel) {
  channel.timer -= Time::Delta();
  if (channel.timer > 0.0f) return;
  // Carries the overshoot into the next cell: -0.03 with an interval of 0.1 leaves 0.07. After a
  // long frame the floor of 0 drops the backlog, so a step moves on by one cell at most.
  channel.timer = std::max(0.0f, channel.timer + channel.updateInterval);
  if (!curAnim_) return;

  const AnimData& anim = animations.at(*curAnim_);
  const int count = static_cast<int>((anim.*channel.frames).size());
  // With three frames a looping list goes 0, 1, 2, 0, and a `once` list stays at 2.
  if (count > 0) channel.index = anim.once ? std::min(channel.index + 1, count - 1) : (channel.index + 1) % count;
  ShowCell(channel);

  // So only the longer of the two lists ends the animation.
  const int maxIndex = static_cast<int>(std::max(anim.eyeFrames.size(), anim.mouthFrames.size())) - 1;
  if (playDefaultOnEnd_ && channel.index >= maxIndex) Play();
}

void FaceController::ShowCell(const Channel& channel) const {
  const std::vector<int>& frames = animations.at(*curAnim_).*channel.frames;
  const int cell = channel.index < std::ssize(frames) ? frames[channel.index] : 0;
  if (cell <= 0 || !channel.material) return;

  const Vector2 grid = this->*channel.grid;
  const float place = static_cast<float>(cell - 1);
  const float column = std::floor(std::fmod(place, grid.x)), row = std::floor(place / grid.x);
  // Rows count from the top but texture offsets from the bottom, hence the flip. In a grid of 4 by
  // 2, cell 6 is column 1, row 1, and gets the offset (0.25, 0).
  channel.material->SetTextureOffset(TEX, {column / grid.x, (grid.y - 1.0f - row) / grid.y});
}

}  // namespace quillmoor
