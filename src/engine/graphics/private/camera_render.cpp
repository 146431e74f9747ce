/*
 * Renders one camera, with its overlays, into its target texture or the screen's picture.
 * RenderCamera makes a CameraRender on the stack: its constructor takes the workspace for the
 * current depth of nesting, RunAsBase culls, draws the scene and copies the result out where
 * needed, and its destructor gives the pooled textures back. Callbacks to listeners, features,
 * passes and effects may start another render, which takes the next workspace. `nesting` and the
 * workspaces are shared, so renders must end in the reverse order of their start.
 */
#include "engine/graphics/private/camera_render.hpp"

#include <algorithm>
#include <deque>

#include "engine/core/log.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/private/visible_set.hpp"
#include "engine/graphics/renderers/projector.hpp"
#include "engine/scene/component_snapshot.hpp"

namespace engine {
namespace {

using gpu::PixelArea;

constexpr int kDepthBits = 24;
constexpr std::size_t kDeepestNesting = 8;

/// The lists of one render. Each level of nesting has its own, and they keep their memory.
struct Workspace {
  struct Temporary {
    ShaderName name;
    AssetRef<RenderTexture> texture;
  };

  Camera* camera = nullptr;
  VisibleSet visible;
  std::vector<Ref<RenderFeature>> features;
  std::vector<Ref<RenderPass>> passes;
  std::vector<Temporary> temporaries;
};

// A deque, because `work_` refers into it: a nested render may append a workspace while outer ones
// still use theirs, and emplace_back on a deque leaves references to its elements valid.
std::deque<Workspace>& Workspaces() {
  static auto* workspaces = new std::deque<Workspace>;
  return *workspaces;
}

constinit std::size_t nesting = 0;

/// Calls the enabled components on the camera's object that implement `Interface`, in order.
template <class Interface>
void ForEachOnCamera(const Camera& camera, auto call) {
  // A snapshot, since a callback may add or remove components. Whether one is enabled is asked
  // just before its call, so a component that an earlier callback disabled is passed over.
  ComponentSnapshot components;
  components.Add(camera.GetObject());
  components.ForEach([&](Component& component) {
    auto* implementer = dynamic_cast<Interface*>(&component);
    if (implementer && component.IsActiveAndEnabled()) call(*implementer);
  });
}

bool HasImageEffects(const Camera& camera) {
  bool found = false;
  ForEachOnCamera<ImageEffect>(camera, [&](ImageEffect&) { found = true; });
  return found;
}

gpu::View ViewOf(const Camera& camera) {
  const RenderSettings& settings = RenderSettings::Current();
  gpu::View view;
  view.view = camera.GetViewMatrix();
  view.projection = camera.GetProjectionMatrix();
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = view.view.Inverse().ExtractPosition();
  view.clipPlanes = {camera.nearClipPlane, camera.farClipPlane, camera.orthographic ? 1.0f : 0.0f};
  view.ambient = settings.ambientLight;
  if (settings.fog) view.fogMode = settings.fogMode;
  view.fogColor = settings.fogColor;
  // Start 10 and end 60 give a factor of 1 / 50 = 0.02. The lower limit avoids a division by zero
  // when both are equal, and a negative factor when the end comes before the start.
  const float fogDepth = std::max(settings.fogEndDistance - settings.fogStartDistance, kVectorTolerance);
  view.fog = {settings.fogStartDistance, 1 / fogDepth, settings.fogDensity};
  view.invertCulling = Graphics::invertCulling;
  return view;
}

class CameraRender final : public RenderContext {
 public:
  CameraRender(Camera& camera, const Shader* replacement)
      : camera_(camera),
        replacement_(replacement),
        work_(nesting < Workspaces().size() ? Workspaces()[nesting] : Workspaces().emplace_back()) {
    ++nesting;
    work_.camera = &camera;
    work_.passes.clear();
  }

  ~CameraRender() {
    while (!work_.temporaries.empty()) ReleaseTemporary(work_.temporaries.back().name);
    RenderTexture::ReleaseTemporary(ownPicture_);
    --nesting;
  }

  /// Refuses a camera that is in the middle of a render already, as happens when two mirrors face each other.
  static bool MayStart(const Camera& camera) {
    // Looks at the first `nesting` workspaces alone, as those beyond may still name the camera of
    // a finished render.
    const auto begin = Workspaces().begin();
    if (nesting < kDeepestNesting && std::ranges::count(begin, begin + nesting, &camera, &Workspace::camera) == 0) {
      return true;
    }
    Log::Error("The camera \"{0}\" cannot render inside its own render, or this deep inside others", camera.GetName());
    return false;
  }

  void RunAsBase() {
    Prepare();
    // Read after Prepare, so a listener's change to the target or the rect in BeforeCull or
    // BeforeRender still counts.
    const AssetRef<RenderTexture> target = camera_.targetTexture;
    const Rect rect = camera_.PixelRect();
    const PixelArea area{Math::ToInt(rect.x), Math::ToInt(rect.y), Math::ToInt(rect.width), Math::ToInt(rect.height)};
    if (area.width <= 0 || area.height <= 0) return;

    OpenPicture(target.Get(), area);
    const bool clearsColor = camera_.clearMode == ClearMode::Sky || camera_.clearMode == ClearMode::Color;
    // A picture of its own comes from the pool with old depth, so it is cleared even when
    // clearMode is Nothing. For Depth and Nothing no colour is passed, and what OpenPicture copied
    // from below stays.
    if (camera_.clearMode != ClearMode::Nothing || ownPicture_) {
      gpu::Clear(ColorTarget(), clearsColor ? std::optional(camera_.backgroundColor) : std::nullopt);
    }
    DrawScene(camera_.clearMode == ClearMode::Sky);
    if (!replacement_) DrawOverlays();
    if (ownPicture_) CopyOut(target ? *target : Graphics::ScreenPicture(), area);
  }

  Camera& GetCamera() const override { return camera_; }
  RenderTexture& ColorTarget() const override { return **picture_; }

  void EnqueuePass(RenderPass& pass) override {
    // Goes in front of the first pass with a later event. The list so stays sorted, as
    // RunPassesUpTo needs, and passes with equal events run in the order they were added.
    const auto later = std::ranges::find_if(work_.passes, [&](const Ref<RenderPass>& queued) {
      return queued && queued->renderPassEvent > pass.renderPassEvent;
    });
    work_.passes.insert(later, pass);
  }

  RenderTexture& GetTemporary(ShaderName name, int width, int height, int depthBits, FilterMode filterMode) override {
    RenderTexture& texture = Keep(name, RenderTexture::GetTemporary(width, height, depthBits));
    texture.filterMode = filterMode;
    return texture;
  }

  void ReleaseTemporary(ShaderName name) override {
    const auto temporary = std::ranges::find(work_.temporaries, name, &Workspace::Temporary::name);
    if (temporary == work_.temporaries.end()) return;
    // A nested render or an overlay may have set its own texture under this name meanwhile; that
    // one is left alone.
    if (Shader::Globals().GetTexture(name) == temporary->texture) Shader::Globals().SetTexture(name, nullptr);
    RenderTexture::ReleaseTemporary(temporary->texture);
    work_.temporaries.erase(temporary);
  }

  void DrawRenderers(const DrawSettings& settings, RenderTexture& target) override {
    work_.visible.Submit(target, settings, replacement_);
  }

 private:
  // Works on the base camera's own slot, so a texture that this overlay's image effects swap in
  // becomes the base's picture too. Clearing just the depth lets the overlay cover what is there.
  void RunAsOverlay(AssetRef<RenderTexture>& picture) {
    picture_ = &picture;
    Prepare();
    gpu::Clear(ColorTarget(), std::nullopt);
    DrawScene(false);
  }

  // BeforeCull comes first so that a listener can still move the camera before visibility is
  // settled. The view is taken after BeforeRender, and so includes the fog, ambient light and
  // `invertCulling` that a listener sets there.
  void Prepare() {
    ForEachOnCamera<CameraListener>(camera_, [this](CameraListener& listener) { listener.BeforeCull(camera_); });
    work_.visible.Cull(camera_);
    ForEachOnCamera<CameraListener>(camera_, [this](CameraListener& listener) { listener.BeforeRender(camera_); });
    view_ = ViewOf(camera_);
    work_.visible.Collect(camera_, view_);
  }

  /// A camera that fills the screen draws straight into the screen's picture. Any other gets a picture of its own,
  /// since its target may lack depth, or be sampled by the very things that it draws.
  void OpenPicture(const RenderTexture* target, PixelArea area) {
    const bool hdr = camera_.allowHdr && HasImageEffects(camera_);
    if (!target && !hdr && area == PixelArea::Of(Graphics::ScreenPicture())) {
      picture_ = &ScreenPictureSlot();
      return;
    }
    // Anti-aliasing for a target is done by drawing at twice the size: 400 by 300 becomes 800 by
    // 600, and the bilinear copy in CopyOut shrinks it again.
    const int scale = target && target->antiAliasing > 1 && camera_.allowAntiAliasing ? 2 : 1;
    ownPicture_ = RenderTexture::GetTemporary(area.width * scale, area.height * scale, kDepthBits,
                                              hdr ? RenderTextureFormat::RgbaHalf : RenderTextureFormat::Rgba32);
    picture_ = &ownPicture_;

    const RenderTexture& below = target ? *target : Graphics::ScreenPicture();
    const bool keepsColor = camera_.clearMode == ClearMode::Depth || camera_.clearMode == ClearMode::Nothing;
    if (keepsColor && below.Format() != RenderTextureFormat::Depth) {
      gpu::CopyColor(below, area, *ownPicture_, PixelArea::Of(*ownPicture_));
    }
  }

  void CopyOut(RenderTexture& target, PixelArea area) {
    if (target.Format() == RenderTextureFormat::Depth) return gpu::CopyDepth(*ownPicture_, target);
    ownPicture_->filterMode = FilterMode::Bilinear;
    gpu::CopyColor(*ownPicture_, PixelArea::Of(*ownPicture_), target, area);
  }

  // Passes run in the gaps between the stages: the limit AfterOpaques - 1 holds back those for
  // AfterOpaques until the opaque queues are drawn and the depth is published. The sky follows the
  // opaque objects, so at far-plane depth it fills just the pixels they left open. Image effects
  // come last, after the AfterRender listeners. With a replacement shader, features, sky,
  // projectors and effects are left out.
  void DrawScene(bool withSky) {
    if (!replacement_) AskFeatures();
    RunPassesUpTo(ToUnderlying(RenderPassEvent::AfterOpaques) - 1);
    DrawRenderers({.maxQueue = RenderQueue::kLastOpaque}, ColorTarget());
    if (camera_.depthTexture) PublishDepth();
    RunPassesUpTo(ToUnderlying(RenderPassEvent::AfterSky) - 1);
    if (withSky && !replacement_) DrawSky();
    if (!replacement_) DrawProjectors();
    RunPassesUpTo(ToUnderlying(RenderPassEvent::AfterTransparents) - 1);
    DrawRenderers({.minQueue = RenderQueue::kLastOpaque + 1, .order = DrawOrder::BackToFront}, ColorTarget());
    RunPassesUpTo(std::numeric_limits<int>::max());
    for (const Ref<RenderPass>& pass : work_.passes) {
      if (pass) Contain([&] { pass->FrameCleanup(*this); });
    }

    ForEachOnCamera<CameraListener>(camera_, [this](CameraListener& listener) { listener.AfterRender(camera_); });
    if (!replacement_) ForEachOnCamera<ImageEffect>(camera_, [this](ImageEffect& effect) { Apply(effect); });
  }

  void AskFeatures() {
    // The workspace's own list, because AddRenderPasses may create or destroy features while the
    // loop runs.
    work_.features = RenderFeature::All();
    for (const Ref<RenderFeature>& feature : work_.features) {
      if (feature && feature->IsActiveAndEnabled()) Contain([&] { feature->AddRenderPasses(*this); });
    }
  }

  // `nextPass_` keeps its place between calls, so the next call goes on where this one stopped and
  // no pass is run twice. Destroyed passes read as null and are skipped.
  void RunPassesUpTo(int lastEvent) {
    for (; nextPass_ < work_.passes.size(); ++nextPass_) {
      RenderPass* pass = work_.passes[nextPass_].Get();
      if (!pass) continue;
      if (ToUnderlying(pass->renderPassEvent) > lastEvent) return;
      Contain([&] { pass->Execute(*this); });
    }
  }

  void PublishDepth() {
    static const ShaderName kName = "_CameraDepthTexture";
    const RenderTexture& picture = ColorTarget();
    // A copy, since OpenGL leaves it undefined to sample a texture that is being drawn into. It
    // holds the depth from before the transparent objects, which come later.
    const auto depth = RenderTexture::GetTemporary(picture.Width(), picture.Height(), 0, RenderTextureFormat::Depth);
    gpu::CopyDepth(picture, Keep(kName, depth));

    // Blits have no camera of their own, so an image effect needs these to turn the depth into a distance.
    static const ShaderName kPlanes = "_CameraDepthPlanes";
    const float orthographic = camera_.orthographic ? 1.0f : 0.0f;
    Shader::Globals().SetVector(kPlanes, {camera_.nearClipPlane, camera_.farClipPlane, orthographic, 0.0f});
  }

  void DrawSky() {
    // The camera's own sky wins if it is enabled and has a material; otherwise the shared setting
    // applies, and without either nothing is drawn.
    const Ref<Sky> own = camera_.GetComponent<Sky>();
    const bool hasOwn = own && own->IsEnabled() && own->material;
    const Material* material = hasOwn ? own->material.Get() : RenderSettings::Current().sky.Get();
    if (!material || !material->shader) return;

    // A sphere around the eye, halfway to the far plane; it is given the far plane's depth.
    const Draw dome{.mesh = &Mesh::BuiltIn(Primitive::Sphere),
                    .material = material,
                    .matrix = Matrix4::Compose(view_.cameraPosition, {}, Vector3::one * camera_.farClipPlane)};
    for (const ShaderPass& pass : material->shader->ActiveSubShader().passes) {
      gpu::Submit(ColorTarget(),
                  {dome, *material->shader, pass, view_, {}, /*ignoreDepth=*/false, /*atFarPlane=*/true});
    }
  }

  void DrawProjectors() {
    for (const Ref<Projector>& projector : Projector::All()) {
      if (camera_.cullingMask.Contains(projector->GetObject().GetLayer())) {
        work_.visible.SubmitProjector(ColorTarget(), *projector);
      }
    }
  }

  // An effect that writes nothing, as `writeCount` shows, leaves the picture as it was. Otherwise
  // the two references trade places without a pixel copy: the result becomes the next effect's
  // source, and the old picture goes back to the pool. The spare has depth too, because an overlay
  // may draw into it later.
  void Apply(ImageEffect& effect) {
    RenderTexture& source = ColorTarget();
    auto spare = RenderTexture::GetTemporary(source.Width(), source.Height(), kDepthBits, source.Format());
    const unsigned writesBefore = spare->writeCount;
    Contain([&] { effect.RenderImage(source, *spare); });
    if (spare && spare->writeCount != writesBefore) std::swap(*picture_, spare);
    RenderTexture::ReleaseTemporary(spare);
  }

  void DrawOverlays() {
    // Indexed, with the size asked anew, because callbacks during an overlay's render may change
    // the stack. MayStart turns down an overlay that is already rendering further out.
    for (std::size_t i = 0; i < camera_.overlayStack.size(); ++i) {
      Camera* overlay = camera_.overlayStack[i].Get();
      if (overlay && overlay->IsActiveAndEnabled() && MayStart(*overlay)) {
        CameraRender(*overlay, nullptr).RunAsOverlay(*picture_);
      }
    }
  }

  // Releases an older texture of the same name first, so a name stands in the list at most once.
  RenderTexture& Keep(ShaderName name, const AssetRef<RenderTexture>& texture) {
    ReleaseTemporary(name);
    work_.temporaries.push_back({name, texture});
    Shader::Globals().SetTexture(name, texture);
    return *texture;
  }

  Camera& camera_;
  const Shader* replacement_;
  Workspace& work_;
  gpu::View view_;
  AssetRef<RenderTexture> ownPicture_;
  AssetRef<RenderTexture>* picture_ = nullptr;  ///< Its own, the screen's or the base camera's.
  std::size_t nextPass_ = 0;
};

}  // namespace

void RenderCamera(Camera& camera, const Shader* replacement) {
  if (CameraRender::MayStart(camera)) CameraRender(camera, replacement).RunAsBase();
}

Camera* RenderingCamera() { return nesting > 0 ? Workspaces()[nesting - 1].camera : nullptr; }

AssetRef<RenderTexture>& ScreenPictureSlot() {
  static auto* picture = new AssetRef<RenderTexture>;
  return *picture;
}

}  // namespace engine
