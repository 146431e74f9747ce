#pragma once

#include <span>
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/math/curve.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Each particle draws its own number from the range. Content writes one number or two.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

struct ParticleBurst {
  float time = 0.0f;  ///< Seconds into each cycle.
  int count = 10;
};

/// Spheres, the upper half of one, and the rim of a flat circle send particles outwards; a cone and a box send them
/// along the forward axis.
enum class EmitterShape { Sphere, Hemisphere, Circle, Cone, Box };
ENGINE_ENUM(EmitterShape, Sphere, Hemisphere, Circle, Cone, Box)

/// What becomes of the object when emission is over and the last particle, also of the systems below, has died.
enum class ParticleStopAction { None, Deactivate, Destroy };
ENGINE_ENUM(ParticleStopAction, None, Deactivate, Destroy)

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 0.0f;
  float size = 0.0f;
  float angle = 0.0f;
  float spin = 0.0f;
};

/// Emits and moves particles by game time, seen or not; a `ParticleRenderer` on the same object draws them.
/// Deactivating the object stops and clears it. It never draws from the game's shared random numbers.
class ParticleSystem : public Component {
 public:
  /// Resumes when paused; starts from the beginning when not emitting.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  /// Ends the emission; the particles live out their time.
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  /// Advances by `seconds` and pauses, so that the caller is the only clock.
  void Simulate(float seconds, bool withChildren = true, bool restart = false);
  void Emit(int count);

  /// From `Play` until the last particle has died, except while paused.
  bool IsPlaying() const { return running_ && !paused_; }
  bool IsPaused() const { return running_ && paused_; }
  /// Playing or paused.
  bool IsAlive(bool withChildren = true);
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  /// In the world with `worldSpace`, else in the object's space.
  std::span<const Particle> Particles() const { return particles_; }
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

  float duration = 1.0f;  ///< Seconds of one cycle of emission.
  bool loop = true;
  bool playOnEnable = true;
  float startDelay = 0.0f;
  float simulationSpeed = 1.0f;
  bool worldSpace = false;  ///< Particles stay behind when the object moves.
  int maxParticles = 1000;
  ParticleStopAction stopAction = ParticleStopAction::None;

  float rate = 10.0f;  ///< Particles a second.
  std::vector<ParticleBurst> bursts;
  EmitterShape shape = EmitterShape::Cone;
  float radius = 0.0f;
  float coneAngle = 25.0f;  ///< Degrees from the axis.
  Vector3 boxSize = Vector3::one;

  FloatRange lifetime{1.0f, 1.0f};
  FloatRange speed{1.0f, 1.0f};
  FloatRange size{1.0f, 1.0f};
  FloatRange angle;  ///< Degrees.
  FloatRange spin;   ///< Degrees a second.
  Color color = Color::white;
  float gravity = 0.0f;                  ///< Downwards in the world, in units a second squared.
  float drag = 0.0f;                     ///< The rate at which speed decays, for each second.
  Curve sizeOverLifetime;                ///< A factor over the ages 0 to 1; 1 without keys.
  std::vector<Color> colorOverLifetime;  ///< Factors spread evenly over the life.

  void Enabled() override;
  void Disabled() override;
  void LateTick() override;

 private:
  template <class Action>
  void ForEachSystem(bool withChildren, Action action);
  void Restart();
  void Advance(float seconds);
  void MoveParticles(float seconds);
  void RunEmission(float seconds);
  void EmitBetween(float from, float to);
  Ray PickStart();
  float Pick(FloatRange range) { return random_.Range(range.min, range.max); }

  std::vector<Particle> particles_;
  RandomGenerator random_{GetInstanceId()};
  bool running_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool awaitsStopAction_ = false;  ///< It has finished, but the systems below it may not have.
  float cycleTime_ = 0.0f;         ///< Negative during the start delay.
  float owed_ = 0.0f;              ///< The fraction of a particle that `rate` has earned.
};

}  // namespace engine
