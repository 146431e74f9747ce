#pragma once

#include "engine/core/event.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Plays a sprite sheet on the "_MainTex" of its renderer's material, row by row from the top.
class AnimateTiledTexture_avd : public Component {
 public:
  /// Shows the renderer and starts from the first frame, also while it plays.
  void Play();
  bool IsPlaying() const { return isPlaying_; }
  /// With `newInstance` the renderer gets a copy, so that others who use the material are not animated too.
  void ChangeMaterial(Ref<Material> material, bool newInstance = false);

  /// The callbacks run when a play-once run ends. Both only warn without `_enableEvents`.
  void RegisterCallback(Delegate<void()> callback);
  void UnRegisterCallback(const Delegate<void()>& callback);

  void Created() override;
  void Enabled() override;
  void Destroyed() override;

  int _columns = 2;
  int _rows = 2;
  Vector2 _scale{1.0f, 1.0f};  ///< Magnifies each tile about its middle.
  Vector2 _offset;
  Vector2 _buffer;  ///< Taken off each tile's size, against bleeding from its neighbours.
  float _framesPerSecond = 10.0f;
  bool _playOnce = false;
  bool _disableUponCompletion = false;  ///< Hides the renderer.
  bool _enableEvents = false;
  bool _playOnEnable = true;
  bool _newMaterialInstance = false;

 private:
  int Columns() const { return std::max(_columns, 1); }
  int Rows() const { return std::max(_rows, 1); }
  Vector2 CellSize() const;
  void CalcTextureSize();
  Task<> UpdateTiling();
  void ApplyOffset(int index) const;
  void Finish();

  Ref<Renderer> renderer_;
  AssetRef<Material> materialInstance_;
  Vector2 textureSize_;
  TaskHandle playback_;
  bool isPlaying_ = false;
  Event<> voidEventCallbackList_;
};

}  // namespace quillmoor
