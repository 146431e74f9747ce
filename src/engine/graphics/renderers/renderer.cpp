/*
 * Keeps the list of enabled renderers, answers whether a camera sees one, and manages its
 * materials. The getters replace shared materials by clones, and a record of the owned ones
 * prevents a second cloning and tells which to destroy at the end. Drawing works from the same
 * material list, shared or owned.
 */
#include "engine/graphics/renderers/renderer.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/private/frustum.hpp"

namespace engine {
namespace {

/// A renderer is always disabled before it is destroyed, so none of these can dangle.
std::vector<Renderer*> enabledRenderers;

}  // namespace

ENGINE_TYPE(Renderer, Component) {
  type.Field("materials", &Renderer::sharedMaterials)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("lightmapIndex", &Renderer::lightmapIndex)
      .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset);
}

std::span<Renderer* const> Renderer::All() { return enabledRenderers; }

void Renderer::Enabled() {
  place_ = static_cast<int>(enabledRenderers.size());
  enabledRenderers.push_back(this);
}

// Removes in constant time by moving the last renderer into the gap: from A, B, C, disabling A
// leaves C, B, and the place of C becomes 0. The own place is reset last, because a renderer at
// the end of the list replaces itself and has just been given its old place again.
void Renderer::Disabled() {
  if (place_ < 0) return;
  enabledRenderers[place_] = enabledRenderers.back();
  enabledRenderers[place_]->place_ = place_;
  enabledRenderers.pop_back();
  place_ = -1;
}

void Renderer::Destroyed() {
  // Not at once: the object's other components may still use them in their own last hooks.
  for (const OwnMaterial& own : own_) {
    if (own.isClone) Destroy(own.material);
  }
}

bool Renderer::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  const Bounds bounds = GetBounds();
  return std::ranges::any_of(Camera::All(), [&](const Ref<Camera>& camera) {
    return camera->cullingMask.Contains(GetObject().GetLayer()) &&
           Frustum(camera->GetProjectionMatrix() * camera->GetViewMatrix()).Touches(bounds);
  });
}

Ref<Material> Renderer::GetSharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }

void Renderer::SetSharedMaterial(Ref<Material> material) {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back();
  sharedMaterials[0] = material;
}

const std::vector<AssetRef<Material>>& Renderer::GetMaterials() {
  for (AssetRef<Material>& material : sharedMaterials) MakeOwn(material);
  return sharedMaterials;
}

Ref<Material> Renderer::GetMaterial() {
  if (!sharedMaterials.empty()) MakeOwn(sharedMaterials[0]);
  return GetSharedMaterial();
}

void Renderer::SetMaterials(std::vector<AssetRef<Material>> materials) {
  sharedMaterials = std::move(materials);
  for (const AssetRef<Material>& material : sharedMaterials) Adopt(material, false);
}

void Renderer::SetMaterial(Ref<Material> material) {
  SetSharedMaterial(material);
  Adopt(material, false);
}

// `material` refers to the slot in the list, so the clone takes the shared one's place there.
// Recording it makes the next read return the same clone.
void Renderer::MakeOwn(AssetRef<Material>& material) {
  if (!material || Owns(material)) return;
  material = material->Clone();
  material->SetName(material->GetName() + " (Instance)");
  Adopt(material, true);
}

bool Renderer::Owns(Ref<Material> material) const {
  return std::ranges::find(own_, material, &OwnMaterial::material) != own_.end();
}

// The first record of a material stands: a clone handed back through `SetMaterial` stays marked as
// a clone and is still destroyed with the renderer.
void Renderer::Adopt(Ref<Material> material, bool isClone) {
  std::erase_if(own_, [](const OwnMaterial& own) { return !own.material; });
  if (material && !Owns(material)) own_.push_back({material, isClone});
}

void Renderer::AddDraws(Draw draw, std::vector<Draw>& draws) const {
  for (const AssetRef<Material>& material : sharedMaterials) {
    draw.material = material.Get();
    if (draw.material) draws.push_back(draw);
    // Counts empty entries too, so materials A, none, B starting at sub-mesh 0 draw sub-meshes 0
    // and 2.
    ++draw.subMesh;
  }
}

}  // namespace engine
