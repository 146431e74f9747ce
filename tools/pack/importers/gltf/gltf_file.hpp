#pragma once

#include <tiny_gltf.h>

#include "engine/core/math/matrix.hpp"
#include "pack/importer.hpp"

namespace quillmoor::pack {

/// A glTF file with its buffers and pictures, and checked access to them. Every fault refuses the source.
class GltfFile {
 public:
  explicit GltfFile(Source& source);

  const tinygltf::Model& Model() const { return model_; }
  [[noreturn]] void Fail(std::string_view message) const { source_.Fail(message); }

  template <class T>
  const T& At(const std::vector<T>& list, int index, std::string_view what) const {
    if (index < 0 || index >= std::ssize(list)) Fail("there is no " + std::string(what) + ' ' + std::to_string(index));
    return list[index];
  }

  /// Every component of every element. Doubles hold each of glTF's component types exactly.
  std::vector<double> ReadNumbers(int accessor) const;
  /// Elements of up to four components; what they lack comes from `fill`.
  std::vector<engine::Vector4> ReadVectors(int accessor, engine::Vector4 fill = {}) const;
  std::vector<engine::Matrix4> ReadMatrices(int accessor) const;

 private:
  Source& source_;
  tinygltf::Model model_;
};

// glTF is right-handed. Mirroring x makes it ours and leaves a figure facing +z.
inline engine::Vector4 MirrorPoint(engine::Vector4 point) { return {-point.x, point.y, point.z, point.w}; }
inline engine::Vector4 MirrorRotation(engine::Vector4 turn) { return {turn.x, -turn.y, -turn.z, turn.w}; }
inline engine::Matrix4 Mirror(const engine::Matrix4& matrix) {
  const auto flip = engine::Matrix4::Scaling({-1, 1, 1});
  return flip * matrix * flip;
}

}  // namespace quillmoor::pack
