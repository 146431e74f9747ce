#pragma once

#include "engine/scene/layers.hpp"
#include "render/effects/renderer_holder.hpp"

namespace engine {
class Shader;
}

namespace quillmoor {

/// Makes whatever stands between the camera and the hero see-through. It works on every fifth frame only, and adds one
/// frame's time when it does, so a fade takes five times `smoothTime`.
class CameraOcclusionHandler : public Component {
 public:
  static constexpr int UpdateInterval = 5;

  void SetTarget(Ref<Transform> newTarget) { target = newTarget; }
  /// Gives the collider's object its materials back at once, and forgets it.
  void ForceReleaseObject(Ref<Collider> collider);

  void Created() override;
  void Tick() override;
  void Destroyed() override;

  // Both take their opacity from "_Color", and are looked up by name when not set.
  AssetRef<Shader> shader;
  AssetRef<Shader> shaderCharacter;
  float destAlpha = 0.5f;
  float destAlphaCharacter = 0.5f;
  float smoothTime = 0.3f;    ///< Seconds.
  float heightOffset = 0.0f;  ///< How far above the target the ray aims.
  LayerMask handleLayer = 0;
  Ref<Transform> target;

 private:
  class OcclusionOperator final : public RendererHolder::RendererOperator {
   public:
    explicit OcclusionOperator(AssetRef<Shader> shader) : shader_(std::move(shader)) {}
    void Update(float alpha) const;

   private:
    bool IsValidRenderer(const Renderer&) const override { return true; }
    void SetupMaterial(Material& material) const override;

    AssetRef<Shader> shader_;
  };

  struct HandleingObject {
    void UpdateFade();
    void ForceRelease() const;
    /// False while the object is in the way or still fading back.
    bool TryRelease() const;

    Ref<Collider> obj;
    float destAlpha = 0.0f;
    float fadeTime = 0.0f;
    bool handling = false;  ///< The last ray hit it.
    float curTime = 0.0f;
    float curAlpha = 1.0f;
    std::unique_ptr<OcclusionOperator> occOp;  ///< Null when another operator had the object.
  };

  void Detect();
  HandleingObject& FindOrAdd(Collider& collider);

  std::vector<HandleingObject> handlingObjects_;
  int times_ = 0;
};

}  // namespace quillmoor
