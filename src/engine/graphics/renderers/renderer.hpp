#pragma once

#include <span>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Camera;
class Material;
class Mesh;
class ShaderValues;

/// One sub-mesh with one material. What it points to must last until the camera's render ends.
struct Draw {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  Matrix4 matrix;                           ///< From the mesh's space to the world.
  int queue = -1;                           ///< A negative one stands for the material's.
  const ShaderValues* overrides = nullptr;  ///< Values and keywords that go before the material's.
  std::span<const Vector4> bones;           ///< For skins: three matrix rows for each bone, in place of `matrix`.
};

/// Base of everything that cameras draw. A subclass that overrides `Enabled`, `Disabled` or `Destroyed` calls these.
class Renderer : public Component {
 public:
  /// The enabled renderers on active objects, in no stated order.
  static std::span<Renderer* const> All();

  /// In the world. Cameras leave out a renderer whose bounds they do not see.
  virtual Bounds GetBounds() const = 0;
  /// Appends what is to be drawn for this camera. Draws that tie in queue and distance keep this order.
  virtual void CollectDraws(const Camera& camera, std::vector<Draw>& draws) = 0;

  /// Whether the renderer is enabled and in view of an enabled camera. Also works headless.
  bool IsVisible() const;

  /// The first of `sharedMaterials`; none when there is none.
  Ref<Material> GetSharedMaterial() const;
  void SetSharedMaterial(Ref<Material> material);

  /// This renderer's own materials. Each is cloned from the shared one on the first read and takes its place; the
  /// clones are destroyed with the renderer.
  const std::vector<AssetRef<Material>>& GetMaterials();
  Ref<Material> GetMaterial();
  /// Materials that are set like this count as the renderer's own, and so are not cloned; nor are they destroyed.
  void SetMaterials(std::vector<AssetRef<Material>> materials);
  void SetMaterial(Ref<Material> material);

  /// One for each sub-mesh; any further ones draw the last sub-mesh again. Empty entries draw nothing.
  std::vector<AssetRef<Material>> sharedMaterials;
  int sortingOrder = 0;  ///< Goes before the queue, among the opaques and among the transparents.
  int lightmapIndex = -1;
  Vector4 lightmapScaleOffset{1, 1, 0, 0};

  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 protected:
  /// Appends `draw` once for each material.
  void AddDraws(Draw draw, std::vector<Draw>& draws) const;

 private:
  struct OwnMaterial {
    Ref<Material> material;
    bool isClone;
  };

  void MakeOwn(AssetRef<Material>& material);
  bool Owns(Ref<Material> material) const;
  void Adopt(Ref<Material> material, bool isClone);

  std::vector<OwnMaterial> own_;
  int place_ = -1;  ///< In the list of all renderers.
};

}  // namespace engine
