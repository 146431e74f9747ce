/*
 * Shows the cells of a sprite sheet in turn by moving the texture offset of the renderer's shared
 * material. Created sets up the material, Enabled computes the tile size and may call Play, and
 * Play starts the UpdateTiling task, which calls ApplyOffset for each frame and Finish after a
 * play-once run. The tile size in textureSize_ serves both as the texture scale and for centring
 * the tile in its cell.
 */
#include "render/animation/animate_tiled_texture.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"

namespace quillmoor {
namespace {

const ShaderName kMainTex = "_MainTex";

}  // namespace

ENGINE_TYPE(AnimateTiledTexture_avd, Component) {
  using Self = AnimateTiledTexture_avd;
  type.Field("_columns", &Self::_columns)
      .Field("_rows", &Self::_rows)
      .Field("_scale", &Self::_scale)
      .Field("_offset", &Self::_offset)
      .Field("_buffer", &Self::_buffer)
      .Field("_framesPerSecond", &Self::_framesPerSecond)
      .Field("_playOnce", &Self::_playOnce)
      .Field("_disableUponCompletion", &Self::_disableUponCompletion)
      .Field("_enableEvents", &Self::_enableEvents)
      .Field("_playOnEnable", &Self::_playOnEnable)
      .Field("_newMaterialInstance", &Self::_newMaterialInstance);
}

void AnimateTiledTexture_avd::Created() {
  renderer_ = GetComponent<Renderer>();
  if (renderer_) ChangeMaterial(renderer_->GetSharedMaterial(), _newMaterialInstance);
}

void AnimateTiledTexture_avd::Enabled() {
  CalcTextureSize();
  if (_playOnEnable) Play();
}

// Only the copy made by ChangeMaterial is owned here; a material that was merely passed in is left
// alone.
void AnimateTiledTexture_avd::Destroyed() { Destroy(std::exchange(materialInstance_, nullptr)); }

void AnimateTiledTexture_avd::ChangeMaterial(Ref<Material> material, bool newInstance) {
  if (!renderer_ || !material) return;
  if (newInstance) {
    // The clone is made before the old instance is destroyed, so the current instance may itself
    // be passed in.
    Destroy(std::exchange(materialInstance_, material->Clone()));
    material = materialInstance_;
  }
  renderer_->SetSharedMaterial(material);
  CalcTextureSize();
  material->SetTextureScale(kMainTex, textureSize_);
}

Vector2 AnimateTiledTexture_avd::CellSize() const {
  return {1.0f / static_cast<float>(Columns()), 1.0f / static_cast<float>(Rows())};
}

void AnimateTiledTexture_avd::CalcTextureSize() {
  const Vector2 cell = CellSize();
  // A larger scale samples a smaller part of the cell, which magnifies it. With 2 columns, a scale
  // of 2 and a buffer of 0.01 the width is 0.5 / 2 - 0.01 = 0.24.
  textureSize_ = Vector2{cell.x / _scale.x, cell.y / _scale.y} - _buffer;
}

void AnimateTiledTexture_avd::Play() {
  playback_.Stop();
  // A stopped task never reaches Finish, so the flag is cleared here.
  isPlaying_ = false;
  if (!renderer_ || !renderer_->GetSharedMaterial()) return;
  renderer_->SetEnabled(true);
  playback_ = StartTask(UpdateTiling());
}

// Indices count rows down from the top, wrapping round: the top row is the second, and the bottom row the first.
Task<> AnimateTiledTexture_avd::UpdateTiling() {
  isPlaying_ = true;
  const int frameCount = Columns() * Rows();
  for (int shown = 0; shown < frameCount || !_playOnce; ++shown) {
    shown %= frameCount;
    // With 4 columns and 3 rows, shown 0 gives index 4, the start of the top row, and shown 8
    // wraps to index 0, the start of the bottom row.
    ApplyOffset((Columns() + shown) % frameCount);
    co_await Seconds(1.0f / _framesPerSecond);
  }
  Finish();
}

void AnimateTiledTexture_avd::ApplyOffset(int index) const {
  const Ref<Material> material = renderer_ ? renderer_->GetSharedMaterial() : nullptr;
  if (!material) return;
  const Vector2 cell = CellSize();
  const int row = index / Columns();
  // With 3 rows, row 1 starts at 2/3, row 2 at 1/3 and row 0 at 0.
  const Vector2 corner{static_cast<float>(index % Columns()) * cell.x,
                       row == 0 ? 0.0f : 1.0f - static_cast<float>(row) * cell.y};
  // Half of what the tile leaves free centres it: a cell of 0.5 and a tile of 0.24 give a shift of
  // 0.13.
  material->SetTextureOffset(kMainTex, corner + (cell - textureSize_) * 0.5f + _offset);
}

void AnimateTiledTexture_avd::Finish() {
  if (_enableEvents) voidEventCallbackList_();
  if (_disableUponCompletion && renderer_) renderer_->SetEnabled(false);
  isPlaying_ = false;
}

void AnimateTiledTexture_avd::RegisterCallback(Delegate<void()> callback) {
  if (!_enableEvents) {
    return Log::Warning(
        "AnimateTiledTexture: You are attempting to register a callback but the events of this object are not "
        "enabled!");
  }
  voidEventCallbackList_ += std::move(callback);
}

void AnimateTiledTexture_avd::UnRegisterCallback(const Delegate<void()>& callback) {
  if (!_enableEvents) {
    return Log::Warning(
        "AnimateTiledTexture: You are attempting to un-register a callback but the events of this object are not "
        "enabled!");
  }
  voidEventCallbackList_ -= callback;
}

}  // namespace quillmoor
