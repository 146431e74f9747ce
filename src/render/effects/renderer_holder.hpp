#pragma once

#include <memory>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace quillmoor {

/// Remembers the materials of the renderers on and below its object, and lends them to one operator at a time.
class RendererHolder : public Component {
 public:
  /// Each of the functions skips a renderer that is gone.
  struct RendererData {
    void SetMaterials(std::vector<AssetRef<Material>> mats) const;
    void Reset() const { SetMaterials(originMaterials); }
    void RefreshOriginMaterials();

    Ref<Renderer> renderer;
    std::vector<AssetRef<Material>> originMaterials;
  };

  /// Shows changed copies of the original materials until it is released. It may outlive its holder.
  class RendererOperator : public Tracked {
   public:
    virtual ~RendererOperator() = default;

    void Setup(RendererHolder& holder);
    void SetupRendererData(const RendererData& data);
    /// Destroys the copies. The originals come back unless another operator has taken over.
    void Release();

   protected:
    virtual bool IsValidRenderer(const Renderer& renderer) const = 0;
    virtual void SetupMaterial(Material& material) const = 0;

    const std::vector<AssetRef<Material>>& materials() const { return materials_; }

   private:
    Ref<RendererHolder> holder_;
    std::vector<AssetRef<Material>> materials_;
  };

  /// A `T`, made from `args`, that has taken the renderers over; null while one of the same or a higher priority has
  /// them. The operator that it replaces keeps its copies until its own release.
  template <std::derived_from<RendererOperator> T, class... Args>
  std::unique_ptr<T> BuildOperator(int priority, Args&&... args) {
    if (curOp_ && curOpPriority_ >= priority) return nullptr;
    auto op = std::make_unique<T>(std::forward<Args>(args)...);
    op->Setup(*this);
    curOp_ = op.get();
    curOpPriority_ = priority;
    return op;
  }

  /// Gives the renderers their originals back, unless another operator is the current one.
  void Release(const RendererOperator& op);
  /// Takes the renderers' present materials as the originals.
  void RefreshRenderData();

  void Created() override;

 private:
  std::vector<RendererData> dataList_;
  Ref<RendererOperator> curOp_;
  int curOpPriority_ = 0;
};

}  // namespace quillmoor
