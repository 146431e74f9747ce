/*
 * Simulates particles on the CPU. LateTick passes the frame's time to Advance, which cuts it into
 * short steps, and each step moves the living particles before emitting new ones. emitting_ lasts
 * while new particles are due, running_ until the last one has died as well, and paused_ marks a
 * system on hold. Simulate drives the same Advance by hand.
 */
#include "engine/graphics/renderers/particle_system.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

constexpr float kLongestStep = 0.05f;
constexpr int kMostSteps = 1000;
// Keeps the loop in RunEmission finite when the duration is 0.
constexpr float kShortestCycle = 0.01f;

bool ReadRange(FloatRange& range, const Value& data) {
  // A plain number stands for a range without width: 3 gives 3 to 3.
  if (data.IsNumber()) range = {data.ToFloat(), data.ToFloat()};
  return data.IsNumber();
}

void ForEachSystemFrom(Transform& transform, auto& action) {
  for (Component* component : transform.GetObject().Components()) {
    if (auto* system = Cast<ParticleSystem>(component)) action(*system);
  }
  for (Transform* child : transform.Children()) {
    // An inactive child shuts out its whole subtree.
    if (child->GetObject().IsActiveSelf()) ForEachSystemFrom(*child, action);
  }
}

}  // namespace

ENGINE_RECORD(FloatRange) { type.Field("min", &FloatRange::min).Field("max", &FloatRange::max).ShortForm<ReadRange>(); }
ENGINE_RECORD(ParticleBurst) { type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }

ENGINE_TYPE(ParticleSystem, Component) {
  type.Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("rate", &ParticleSystem::rate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("radius", &ParticleSystem::radius)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("boxSize", &ParticleSystem::boxSize)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("size", &ParticleSystem::size)
      .Field("angle", &ParticleSystem::angle)
      .Field("spin", &ParticleSystem::spin)
      .Field("color", &ParticleSystem::color)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("drag", &ParticleSystem::drag)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
}

/// The action must run no game code: the walk is over the live hierarchy.
template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
  // Without children the action runs on this system alone, not on others of the same object.
  withChildren ? ForEachSystemFrom(GetTransform(), action) : action(*this);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    // A paused system resumes where it was and an emitting one carries on. Any other starts a new
    // cycle, keeping particles that are still alive.
    if (!system.IsPaused() && !system.emitting_) system.Restart();
    system.paused_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  // A system that is not running cannot be paused.
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.paused_ = system.running_; });
}

void ParticleSystem::Stop(bool withChildren) {
  // Living particles stay and play out, and Advance then ends the system. Lifting the pause lets
  // that happen.
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.emitting_ = system.paused_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForEachSystem(withChildren, [=](ParticleSystem& system) {
    if (restart) {
      system.particles_.clear();
      system.Restart();
    }
    system.Advance(seconds);
    // Holds the system at the moment reached. Advance itself ignores the pause, so further calls
    // can step on from here.
    system.paused_ = system.running_;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) {
  bool alive = false;
  ForEachSystem(withChildren, [&](ParticleSystem& system) { alive |= system.running_; });
  return alive;
}

void ParticleSystem::Emit(int count) {
  const Transform& transform = GetTransform();
  // Limited to the room left under maxParticles. A count of 0 or less emits nothing.
  for (count = std::min(count, maxParticles - ParticleCount()); count > 0; --count) {
    const Ray start = PickStart();
    Particle particle{start.origin, start.direction * Pick(speed), 0, Pick(lifetime), Pick(size), Pick(angle),
                      Pick(spin)};
    if (worldSpace) {
      // Placed once at birth, so that the particle no longer follows the emitter.
      particle.position = transform.TransformPoint(particle.position);
      particle.velocity = transform.TransformVector(particle.velocity);
    }
    particles_.push_back(particle);
    // Lets particles emitted by hand move and die even if the system was never played.
    running_ = true;
  }
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  if (sizeOverLifetime.keys.empty()) return particle.size;
  return particle.size * sizeOverLifetime.Evaluate(Math::InverseLerp(0, particle.lifetime, particle.age));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  if (colorOverLifetime.empty()) return color;
  const int last = static_cast<int>(colorOverLifetime.size()) - 1;
  // Keys are spread evenly over the lifetime: with three of them, at 0.75 of its life a particle
  // is at 1.5, halfway between the last two.
  const float place = Math::InverseLerp(0, particle.lifetime, particle.age) * static_cast<float>(last);
  const int key = Math::ToInt(place);
  return color *
         Lerp(colorOverLifetime[key], colorOverLifetime[std::min(key + 1, last)], place - static_cast<float>(key));
}

void ParticleSystem::Enabled() {
  if (playOnEnable) Play(false);
}

void ParticleSystem::Disabled() {
  particles_.clear();
  running_ = emitting_ = paused_ = awaitsStopAction_ = false;
}

void ParticleSystem::LateTick() {
  if (IsPlaying()) Advance(Time::Delta());
  if (!awaitsStopAction_ || IsAlive()) return;
  // Cleared before acting, so that one ending triggers one action.
  awaitsStopAction_ = false;
  if (stopAction == ParticleStopAction::Deactivate) GetObject().SetActive(false);
  if (stopAction == ParticleStopAction::Destroy) Destroy(GetObject());
}

void ParticleSystem::Restart() {
  running_ = emitting_ = true;
  // The delay is a negative start of the cycle: a delay of 2 counts up from -2.
  cycleTime_ = startDelay > 0 ? -startDelay : 0;
  owed_ = 0;
}

void ParticleSystem::Advance(float seconds) {
  seconds *= simulationSpeed;
  // Written this way round to turn away NaN too.
  if (!running_ || !(seconds > 0)) return;
  const int steps = std::min(Math::CeilToInt(seconds / kLongestStep), kMostSteps);
  // 0.12 seconds become 3 steps of 0.04. The limit matters only past the most steps: of 60
  // seconds, 1000 steps of 0.05 run 50 and the rest is dropped.
  const float step = std::min(seconds / static_cast<float>(steps), kLongestStep);
  for (int done = 0; done < steps; ++done) {
    MoveParticles(step);
    RunEmission(step);
  }
  if (emitting_ || !particles_.empty()) return;
  running_ = false;
  awaitsStopAction_ = stopAction != ParticleStopAction::None;
}

void ParticleSystem::MoveParticles(float seconds) {
  Vector3 fall = Vector3::down * (gravity * seconds);
  // Local particles need the world's down in the emitter's axes, or a tilted emitter would bend
  // gravity.
  if (!worldSpace && gravity != 0) fall = GetTransform().InverseTransformDirection(fall);
  // Exponential, so that drag slows a particle equally however the time is cut into steps.
  const float slowing = std::exp(-drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + fall) * slowing;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmission(float seconds) {
  const float cycle = std::max(kShortestCycle, duration);
  float from = cycleTime_;
  // One step may cross the end of a cycle. With a duration of 1, a step from 0.98 to 1.03 emits up
  // to 1, then wraps and emits from 0 to 0.03. Without looping, the part after the end is dropped.
  for (cycleTime_ += seconds; emitting_; from = 0) {
    EmitBetween(from, std::min(cycleTime_, cycle));
    if (!(cycleTime_ >= cycle)) return;
    cycleTime_ -= cycle;
    emitting_ = loop;
  }
}

void ParticleSystem::EmitBetween(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    // The start counts and the end does not, so a burst on the border of two steps fires once, and
    // one at or past the cycle's end never does.
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  }
  // Carries fractions over: a rate of 10 owes 0.5 in a step of 0.05, so every second step emits
  // one. Time before 0 is the start delay and owes nothing.
  owed_ += rate * std::max(to - std::max(from, 0.0f), 0.0f);
  const float whole = std::floor(owed_);
  owed_ -= whole;
  Emit(Math::ToInt(whole));
}

Ray ParticleSystem::PickStart() {
  switch (shape) {
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      Vector3 outwards = random_.OnUnitSphere();
      if (shape == EmitterShape::Hemisphere) outwards.y = std::abs(outwards.y);
      // The cube root spreads starts evenly through the volume; without it they would crowd the
      // centre.
      return {outwards * (radius * std::cbrt(random_.Unit())), outwards};
    }
    case EmitterShape::Circle: {
      const Vector3 outwards = Quaternion::Euler(0, random_.Range(0.0f, 360.0f), 0) * Vector3::forward;
      return {outwards * radius, outwards};
    }
    case EmitterShape::Cone: {
      const Vector2 spot = random_.InsideUnitCircle();
      // The tilt grows with the distance from the axis: halfway out, a cone angle of 30 gives 15
      // degrees.
      const float tilt = spot.Magnitude() * coneAngle * Math::kDegToRad;
      return {Vector3::FromXY(spot * radius), Vector3::FromXY(spot.Normalized() * std::sin(tilt), std::cos(tilt))};
    }
    case EmitterShape::Box: {
      const FloatRange across{-0.5f, 0.5f};
      // Starts anywhere inside the box, and all fly the same way.
      return {Scale(boxSize, Vector3{Pick(across), Pick(across), Pick(across)}), Vector3::forward};
    }
  }
  return {};
}

}  // namespace engine
