#pragma once

#include "engine/core/asset.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Spawns the parts of an effect at their times, and removes the whole effect afterwards unless a part loops. A
/// pooled effect runs its sequence once in each life.
class EffectSequencer : public Component {
 public:
  /// The effect lasts this many seconds more than all of its parts' delays and lifetimes put together.
  static constexpr float DEFAULT_EXTRA_LIFETIME = 0.5f;

  struct ExplosionPart {
    AssetRef<SceneObject> prefab;
    float delay = 0.0f;  ///< Seconds from the start.
    float lifeTime = 0.0f;
    bool loop = false;  ///< The part is never removed.
    Vector3 offset;
    Vector3 rotation;  ///< Euler degrees.
  };

  /// Spawns every part at once, and those of the sequencers inside them.
  void PreloadFXs();
  /// None for a part without a template.
  Ref<SceneObject> CreateEffect(const ExplosionPart& part, bool preload);

  void FirstTick() override;
  void OnSpawned() override;
  void OnDespawned() override { Clear(); }

  bool syncLayer = false;  ///< The parts take this object's layer.
  std::vector<ExplosionPart> noneParticleEffects;

 private:
  void Start();
  /// Takes the parts away, and calls the effect's removal off.
  void Clear();
  Task<> SpawnLater(ExplosionPart part);

  std::vector<Ref<SceneObject>> spawned_;
  bool hasRun_ = false;
};

}  // namespace quillmoor
