/*
 * Turns what one camera sees into GPU submissions. Cull gathers the renderers inside the camera's
 * frustum and lets their components react, Collect fills draws_ and works out depth and light, and
 * Submit filters and sorts those draws before sending them pass by pass. SubmitProjector sends the
 * opaque ones again with a projector's material. owners_ runs parallel to draws_ and points into
 * seen_, and selection_ points into both, so Cull must come before Collect, Collect before
 * submitting, and seen_ must not change size in between.
 */
#include "engine/graphics/private/visible_set.hpp"

#include <algorithm>
#include <tuple>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/private/frustum.hpp"
#include "engine/graphics/renderers/light.hpp"
#include "engine/graphics/renderers/projector.hpp"
#include "engine/scene/component_snapshot.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

void AnnounceDrawing(const SceneObject& object, Camera& camera) {
  const auto listens = [](const Component* component) {
    return component->Overrides(Hook::AboutToBeDrawn) && component->IsActiveAndEnabled();
  };
  // Spares objects without a listener the cost of a snapshot.
  if (std::ranges::none_of(object.Components(), listens)) return;
  ComponentSnapshot components;
  components.Add(object);
  components.ForEach([&](Component& component) {
    // The callbacks run over a snapshot because they may change the object's components, and an
    // earlier one may have disabled this one, hence the second test.
    if (listens(&component)) component.AboutToBeDrawn(camera);
  });
}

/// Picks the lights of one renderer.
class LightPicker {
 public:
  LightPicker(gpu::Lighting& lighting, const Bounds& bounds) : lighting_(lighting), bounds_(bounds) {}

  void Offer(const Light& light) {
    const Color color = light.color * light.intensity;
    light.type == LightType::Directional ? OfferSun(light, color) : OfferPoint(light, color);
  }

 private:
  static constexpr int kMost = gpu::Lighting::kMostPointLights;

  void OfferSun(const Light& light, Color color) {
    // On a tie the light offered first stays.
    if (color.Grayscale() <= lighting_.sunColor.Grayscale()) return;
    lighting_.sunColor = color;
    lighting_.sunDirection = -light.GetTransform().Forward();
  }

  void OfferPoint(const Light& light, Color color) {
    // With a limit of 0 there is no slot to write to, and a range of 0 would divide by zero below.
    if (limit_ == 0 || light.range <= 0) return;
    const Vector3 position = light.GetTransform().GetPosition();
    // Falls from 1 at the light to 0 at its range, measured to the nearest point of the bounds:
    // range 10 and distance 4 give 0.6.
    const float reach = 1 - Distance(bounds_.ClosestPoint(position), position) / light.range;
    const float strength = std::max(reach, 0.0f) * color.Grayscale();
    // Free slots hold strength 0, so they fill in order before any light is replaced. With two
    // slots at 0.6 and 0.2, a light of 0.5 takes the second. A strength of 0 never gets a slot.
    const auto weakest = std::min_element(strengths_.begin(), strengths_.begin() + limit_) - strengths_.begin();
    if (strength <= strengths_[weakest]) return;
    strengths_[weakest] = strength;
    lighting_.pointPositions[weakest] = Vector4::FromXYZ(position, 1 / (light.range * light.range));
    lighting_.pointColors[weakest] = color.ToVector();
    lighting_.pointCount = std::min(lighting_.pointCount + 1, limit_);
  }

  gpu::Lighting& lighting_;
  const Bounds& bounds_;
  // Clamped because it bounds the indexes into arrays of kMost elements.
  const int limit_ = std::clamp(RenderSettings::Current().pixelLightCount, 0, kMost);
  std::array<float, kMost> strengths_{};
};

gpu::Lighting LightingOf(const Renderer& renderer, const Bounds& bounds, int layer) {
  gpu::Lighting lighting;
  LightPicker picker(lighting, bounds);
  for (const Ref<Light>& light : Light::All()) {
    if (light->cullingMask.Contains(layer)) picker.Offer(*light);
  }
  const auto& lightmaps = RenderSettings::Current().lightmaps;
  // An index outside the list, such as a negative one, leaves the lightmap fields at their
  // defaults.
  if (renderer.lightmapIndex >= 0 && renderer.lightmapIndex < std::ssize(lightmaps)) {
    lighting.lightmap = lightmaps[renderer.lightmapIndex].Get();
    lighting.lightmapTiling = renderer.lightmapScaleOffset;
  }
  return lighting;
}

AssetRef<Shader> ShaderOf(const Material& material) {
  return material.shader ? material.shader : Shader::Find("Hidden/Error");
}

}  // namespace

void VisibleSet::Cull(Camera& camera) {
  const Frustum frustum(camera.GetProjectionMatrix() * camera.GetViewMatrix());
  seen_.clear();
  draws_.clear();
  // Culling finishes before any callback runs, since callbacks may enable or disable renderers and
  // so change the list being walked.
  for (Renderer* renderer : Renderer::All()) {
    const int layer = renderer->GetObject().GetLayer();
    if (!camera.cullingMask.Contains(layer)) continue;
    const Bounds bounds = renderer->GetBounds();
    if (frustum.Touches(bounds)) seen_.push_back({.renderer = renderer, .bounds = bounds, .layer = layer});
  }
  for (const Seen& seen : seen_) {
    // An earlier callback may have destroyed this renderer.
    if (seen.renderer) AnnounceDrawing(seen.renderer->GetObject(), camera);
  }
}

void VisibleSet::Collect(const Camera& camera, const gpu::View& view) {
  view_ = view;
  owners_.clear();
  for (Seen& seen : seen_) {
    // Leaves out renderers that the callbacks in Cull destroyed or disabled. The rest keep the
    // bounds measured before those callbacks.
    if (!seen.renderer || !seen.renderer->IsActiveAndEnabled()) continue;
    Renderer& renderer = *seen.renderer;
    const float depth = -view.view.TransformPoint(seen.bounds.center).z;
    // A NaN depth would break the strict ordering that the sort in Submit relies on.
    seen.depth = std::isnan(depth) ? 0.0f : depth;
    seen.sortingOrder = renderer.sortingOrder;
    seen.lighting = LightingOf(renderer, seen.bounds, seen.layer);
    Contain([&] { renderer.CollectDraws(camera, draws_); });
    // Gives the draws just added their owner, however many there are: if draws_ grew from 3 to 5,
    // elements 3 and 4 now point to this renderer.
    owners_.resize(draws_.size(), &seen);
  }
  for (Draw& draw : draws_) {
    // A negative queue means that the material decides.
    if (draw.queue < 0 && draw.material) draw.queue = draw.material->GetRenderQueue();
  }
}

void VisibleSet::Submit(RenderTexture& target, const DrawSettings& settings, const Shader* replacement) {
  selection_.clear();
  for (std::size_t i = 0; i < draws_.size(); ++i) {
    const Draw& draw = draws_[i];
    // Clamped for the range test alone, so a queue beyond kLast still passes the default maximum.
    // The sort uses the unclamped value.
    const int queue = std::min(draw.queue, RenderQueue::kLast);
    if (draw.mesh && draw.material && queue >= settings.minQueue && queue <= settings.maxQueue &&
        settings.layerMask.Contains(owners_[i]->layer)) {
      selection_.push_back({&draw, owners_[i]});
    }
  }

  const float direction = settings.order == DrawOrder::FrontToBack ? 1.0f : -1.0f;
  std::ranges::sort(selection_, {}, [direction](const Entry& entry) {
    const Seen& seen = *entry.seen;
    // Negating the depth reverses the order: back to front, depths 2 and 5 become -2 and -5, so 5
    // goes first. The renderer's id and the draw's place in draws_ settle ties, which keeps equal
    // draws from swapping between renders.
    return std::tuple(seen.sortingOrder, entry.draw->queue, seen.depth * direction, seen.renderer.Id(), entry.draw);
  });
  for (const Entry& entry : selection_) SubmitEntry(target, entry, settings, replacement);
}

void VisibleSet::SubmitEntry(RenderTexture& target, const Entry& entry, const DrawSettings& settings,
                             const Shader* replacement) {
  const Shader* shader = ShaderOf(*entry.draw->material).Get();
  const SubShader* subShader = &shader->ActiveSubShader();
  if (replacement) {
    shader = replacement;
    // The material's own subshader supplies the render type to look up. Without a match in the
    // replacement the draw is left out.
    subShader = replacement->FindSubShader(subShader->renderType);
    if (!subShader) return;
  }

  for (const ShaderPass& pass : subShader->passes) {
    if (std::ranges::find(settings.passTags, pass.tag) == settings.passTags.end()) continue;
    if (!settings.overrideMaterial) {
      SubmitPass(target, *entry.draw, *entry.seen, *shader, pass);
      continue;
    }

    Draw draw = *entry.draw;
    draw.material = settings.overrideMaterial;
    if (settings.overridePass >= 0 && settings.overridePass < draw.material->PassCount()) {
      const Shader& other = *draw.material->shader;
      SubmitPass(target, draw, *entry.seen, other, other.ActiveSubShader().passes[settings.overridePass]);
    }
    // The first matching pass settles it: the override material draws once however many passes
    // match, and not at all if its pass index is out of range.
    return;
  }
}

void VisibleSet::SubmitProjector(RenderTexture& target, const Projector& projector) {
  if (!projector.material || !projector.material->shader) return;
  static const ShaderName kMatrix = "uProjector";
  const Matrix4 worldToClip = projector.WorldToClipMatrix();
  const Frustum frustum(worldToClip);
  projectorValues_.SetMatrix(kMatrix, worldToClip);

  const Shader& shader = *projector.material->shader;
  for (std::size_t i = 0; i < draws_.size(); ++i) {
    const Seen& seen = *owners_[i];
    // A copy, so that the material and overrides set below do not reach later Submit calls.
    Draw draw = draws_[i];
    if (!draw.mesh || !draw.material || draw.queue > RenderQueue::kLastOpaque) continue;
    if (projector.ignoreLayers.Contains(seen.layer) || !frustum.Touches(seen.bounds)) continue;
    draw.material = projector.material.Get();
    draw.overrides = &projectorValues_;
    for (const ShaderPass& pass : shader.ActiveSubShader().passes) SubmitPass(target, draw, seen, shader, pass);
  }
}

void VisibleSet::SubmitPass(RenderTexture& target, const Draw& draw, const Seen& seen, const Shader& shader,
                            const ShaderPass& pass) {
  // Pairs the draw with the view of the latest Collect and its owner's light.
  gpu::Submit(target, {draw, shader, pass, view_, seen.lighting});
}

}  // namespace engine
