#pragma once

#include <vector>

#include "engine/graphics/renderers/particle_system.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
}

namespace quillmoor {

/// Runs the object's particles, and those below it, by real time: they go on while the game stands still.
class RealTimeParticle : public Component {
 public:
  void Created() override { particles_ = GetComponent<ParticleSystem>(); }
  void Tick() override;

 private:
  Ref<ParticleSystem> particles_;
};

/// Pauses the object's particles while no camera sees them. It gives each system below it a controller of its own.
class VisibleController : public Component {
 public:
  void Created() override;
  void Tick() override;

 private:
  std::vector<Ref<ParticleSystem>> selfParticleSystemComps_;
  Ref<Renderer> selfRenderer_;
  bool doUpdate_ = true;
};

/// A tool for effect artists: shows and logs how many particles are alive in an effect. Space resets the peak.
class TestParticleCount : public Component {
 public:
  void Tick() override;

  bool on = false;       ///< Resets the peak whenever no particle is alive.
  Ref<SceneObject> SSS;  ///< The effect. It is searched only while this object has a child.
  Ref<Label> ss;         ///< Shows the live particles.
  Ref<Label> ss1;        ///< Shows their peak.
  Ref<Label> ss2;        ///< Shows the number of systems.

 private:
  std::vector<Ref<Transform>> grandFa_;
  int FXMAX_ = 0;
};

}  // namespace quillmoor
