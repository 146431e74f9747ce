#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math/matrix.hpp"
#include "engine/graphics/shaders/shader_values.hpp"
#include "engine/widgets/base/widget_geometry.hpp"

namespace engine {

class Mesh;
class Transform;
class Widget;

/// Widgets of one panel that follow each other in depth and share a brush, merged into one mesh.
class DrawCall {
 public:
  DrawCall() = default;
  DrawCall(const DrawCall&) = delete;
  DrawCall& operator=(const DrawCall&) = delete;
  ~DrawCall();

  /// The widgets' material, or one made here for their shader.
  Ref<Material> GetMaterial() const;
  /// Queues rise by two from call to call, which leaves room for effects between any two.
  int GetRenderQueue() const { return queue_; }
  /// How many times the mesh has been filled.
  int GetRebuildCount() const { return rebuildCount_; }

  /// The mesh in the panel's space, filled again if one of the widgets has changed or moved within the panel.
  const Mesh& UpdateMesh(const Transform& panel);

 private:
  friend class Panel;
  friend class PanelRenderer;

  /// One layer of one widget, as it was last seen.
  struct Part {
    Ref<Widget> widget;
    std::size_t layer = 0;
    std::uint32_t buildCount = 0;
    Color factor;
    std::optional<std::uint32_t> transformRevision;
    Matrix4 toPanel;
  };

  // Each frame the panel lists the parts anew between these two. Only a difference costs anything.
  void Begin(const Brush& brush, int queue);
  void Add(Widget& widget, std::size_t layer, Color factor);
  void End();

  void FollowMoves(const Transform& panel);
  void FillMesh();

  Brush brush_;
  AssetRef<Material> ownMaterial_;
  ShaderValues overrides_;
  int queue_ = 0;
  std::vector<Part> parts_;
  std::size_t listed_ = 0;
  AssetRef<Mesh> mesh_;
  bool stale_ = true;
  int rebuildCount_ = 0;
};

}  // namespace engine
