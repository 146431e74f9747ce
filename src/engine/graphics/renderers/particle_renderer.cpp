/*
 * Builds one mesh of quads from a particle system on the same object, anew for each camera that
 * collects draws, since most facings depend on the view. Placement takes particles into the world,
 * Turned or Stretched gives each quad its axes, and AddQuad writes the vertices. GetBounds goes
 * through the same placement, so culling follows what is drawn.
 */
#include "engine/graphics/renderers/particle_renderer.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/renderers/particle_system.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

/// Takes the particles of a system into the world.
struct Placement {
  explicit Placement(const ParticleSystem& system) {
    const Transform& transform = system.GetTransform();
    const Vector3 scale = Abs(transform.GetWorldScale());
    // Quads scale evenly by the largest axis, also for particles in world space. The absolute
    // value keeps mirrored objects from giving negative sizes.
    sizeScale = std::max({scale.x, scale.y, scale.z});
    // World-space particles were transformed when emitted, so the matrix stays at its default.
    if (!system.worldSpace) toWorld = transform.LocalToWorld();
  }

  Matrix4 toWorld;
  float sizeScale;
};

/// From a quad's centre to its right and top edges.
struct HalfAxes {
  Vector3 right;
  Vector3 up;
};

// Positive angles turn from up towards right: at 90 degrees, up becomes right and right becomes
// down, both scaled to halfSize.
HalfAxes Turned(HalfAxes axes, float degrees, float halfSize) {
  const float sine = std::sin(degrees * Math::kDegToRad) * halfSize;
  const float cosine = std::cos(degrees * Math::kDegToRad) * halfSize;
  return {axes.right * cosine - axes.up * sine, axes.up * cosine + axes.right * sine};
}

HalfAxes Stretched(HalfAxes eye, Vector3 flight, float halfSize) {
  const Vector2 onScreen = Vector2{Dot(flight, eye.right), Dot(flight, eye.up)}.Normalized();
  // A particle flying straight along the view has no direction on screen, so it gets a plain quad.
  if (onScreen == Vector2::zero) return Turned(eye, 0, halfSize);
  const Vector3 along = eye.right * onScreen.x + eye.up * onScreen.y;
  const Vector3 across = eye.right * onScreen.y - eye.up * onScreen.x;
  // Half the flight goes to either end. With halfSize 0.5 and a flight of 3 across the screen, the
  // quad is 1 wide and 4 long.
  return {across * halfSize, along * halfSize + flight * 0.5f};
}

void AddQuad(MeshData& mesh, Vector3 center, HalfAxes axes, Color color) {
  // Must come before the vertices are added, as the current count is the index of the first new
  // one.
  mesh.AddQuad(static_cast<std::uint32_t>(mesh.positions.size()));
  for (const Vector2 uv : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
    mesh.positions.push_back(center + axes.right * (uv.x * 2 - 1) + axes.up * (uv.y * 2 - 1));
    mesh.uvs.push_back(uv);
  }
  mesh.colors.insert(mesh.colors.end(), 4, Color32::From(color));
}

}  // namespace

ENGINE_TYPE(ParticleRenderer, Renderer) {
  type.Field("facing", &ParticleRenderer::facing).Field("stretch", &ParticleRenderer::stretch);
}

Bounds ParticleRenderer::GetBounds() const {
  // The emitter always counts, so that a system paused out of sight with no particles can come back into view.
  Bounds bounds{GetTransform().GetPosition(), {}};
  const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
  if (!system) return bounds;
  const Placement placement(*system);
  for (const Particle& particle : system->Particles()) {
    float reach = system->SizeOf(particle) * placement.sizeScale;
    if (facing == ParticleFacing::Velocity) reach += particle.velocity.Magnitude() * stretch * placement.sizeScale;
    bounds.Encapsulate(Bounds{placement.toWorld.TransformPoint(particle.position), Vector3::one * reach});
  }
  return bounds;
}

void ParticleRenderer::CollectDraws(const Camera& camera, std::vector<Draw>& draws) {
  const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
  if (!system || system->ParticleCount() == 0) return;
  if (!quads_) quads_ = MakeAsset<Mesh>();
  MeshData& mesh = quads_->Edit();
  // The mesh is reused, so a camera's draws must be submitted before the next camera collects.
  mesh.Clear();

  const Placement placement(*system);
  const Matrix4 view = camera.GetViewMatrix();
  const HalfAxes plane = facing == ParticleFacing::Up ? HalfAxes{Vector3::right, Vector3::forward}
                                                      : HalfAxes{view.Row(0).XYZ(), view.Row(1).XYZ()};
  // The first two rows of a view matrix are the camera's right and up axes in the world.
  for (const Particle& particle : system->Particles()) {
    const float halfSize = system->SizeOf(particle) * placement.sizeScale / 2;
    const HalfAxes axes =
        facing == ParticleFacing::Velocity
            ? Stretched(plane, placement.toWorld.TransformVector(particle.velocity) * stretch, halfSize)
            : Turned(plane, particle.angle, halfSize);
    AddQuad(mesh, placement.toWorld.TransformPoint(particle.position), axes, system->ColorOf(particle));
  }
  // No matrix is given because the vertices are in world space already.
  AddDraws({.mesh = quads_.Get()}, draws);
}

void ParticleRenderer::Destroyed() {
  Renderer::Destroyed();
  // The mesh was made by this renderer, so it goes with it.
  Destroy(quads_);
}

}  // namespace engine
