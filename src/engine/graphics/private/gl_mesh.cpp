/*
 * Keeps a mesh's vertices and indices in OpenGL buffers and binds them for drawing. BindMesh finds
 * the copy in the mesh's slot, uploads the data when the slot is stale and reports whether it can
 * be drawn. The attributes lie one list after another in a single buffer; for an empty list the
 * shader gets the constant value of that attribute, which SetDefaultAttributes sets for some.
 */
#include "engine/graphics/private/gl_mesh.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/graphics/mesh.hpp"

namespace engine::gl {
namespace {

/// The locations that the vertex prelude declares.
enum Attribute : GLuint { kPosition, kNormal, kUv, kUv2, kColor, kExtra, kBoneIndices, kBoneWeights };

struct MeshCopy : Copy {
  MeshCopy() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
  }
  ~MeshCopy() override {
    // The names died with their context; in a newer one the same numbers may belong to other
    // objects.
    if (!IsCurrent()) return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
  }

  GLuint vertexArray = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  bool sound = false;
};

template <class T>
GLsizeiptr ByteSize(const std::vector<T>& list) {
  return static_cast<GLsizeiptr>(list.size() * sizeof(T));
}

/// Lays the attribute lists one after the other in the bound buffer.
class VertexWriter {
 public:
  template <class T>
  void Append(const std::vector<T>& list) {
    // For four vertices, positions take bytes 0 to 48 and normals 48 to 96.
    start_ = end_;
    end_ += ByteSize(list);
    stride_ = sizeof(T);
    if (end_ > start_) glBufferSubData(GL_ARRAY_BUFFER, start_, end_ - start_, list.data());
  }

  /// Points an attribute at the list appended last.
  void Point(Attribute attribute, GLint components, GLenum type = GL_FLOAT, std::size_t offset = 0) const {
    if (end_ == start_) return glDisableVertexAttribArray(attribute);
    glEnableVertexAttribArray(attribute);
    // Colour bytes are normalised, so 255 reaches the shader as 1; bone indices keep their value.
    glVertexAttribPointer(attribute, components, type, attribute == kColor, stride_,
                          reinterpret_cast<const void*>(start_ + offset));
  }

 private:
  GLintptr start_ = 0;
  GLintptr end_ = 0;
  GLsizei stride_ = 0;
};

void Upload(const MeshData& data, const MeshCopy& copy, GLenum usage) {
  // The vertex array records this binding, so BindMesh must bind the array before it calls Upload.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, ByteSize(data.indices), data.indices.data(), usage);

  glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
  const auto size = ByteSize(data.positions) + ByteSize(data.normals) + ByteSize(data.uvs) + ByteSize(data.uvs2) +
                    ByteSize(data.colors) + ByteSize(data.extras) + ByteSize(data.boneWeights);
  glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);

  VertexWriter writer;
  writer.Append(data.positions);
  writer.Point(kPosition, 3);
  writer.Append(data.normals);
  writer.Point(kNormal, 3);
  writer.Append(data.uvs);
  writer.Point(kUv, 2);
  writer.Append(data.uvs2);
  writer.Point(kUv2, 2);
  writer.Append(data.colors);
  writer.Point(kColor, 4, GL_UNSIGNED_BYTE);
  writer.Append(data.extras);
  writer.Point(kExtra, 4);
  writer.Append(data.boneWeights);
  // Both attributes read the one list of BoneWeights, at different offsets.
  writer.Point(kBoneIndices, 4, GL_UNSIGNED_BYTE, offsetof(BoneWeights, bones));
  writer.Point(kBoneWeights, 4, GL_FLOAT, offsetof(BoneWeights, weights));
}

}  // namespace

void SetDefaultAttributes() {
  glVertexAttrib3f(kNormal, 0, 0, -1);
  glVertexAttrib4f(kColor, 1, 1, 1, 1);
  glVertexAttrib4f(kExtra, 0, 0, 0, 0);
}

bool BindMesh(const Mesh& mesh) {
  auto& copy = CopyIn<MeshCopy>(mesh.gpu);
  glBindVertexArray(copy.vertexArray);
  // Clears the flag at once, so a faulty mesh is checked and reported once per change, not at
  // every draw.
  if (!std::exchange(mesh.gpu.stale, false)) return copy.sound;

  // A sound copy that went stale was uploaded before, so its data changes over time and gets the
  // dynamic hint; a first upload gets the static one.
  const bool uploadedBefore = copy.sound;
  const auto fault = mesh.Data().FindFault();
  copy.sound = !fault;
  if (fault) {
    Log::Error("The mesh \"{0}\" cannot be drawn: {1}", mesh.GetName(), *fault);
  } else {
    Upload(mesh.Data(), copy, uploadedBefore ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  }
  return copy.sound;
}

}  // namespace engine::gl
