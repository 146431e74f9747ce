/*
 * Loads a glTF file with tinygltf and hands out its accessors as plain numbers, vectors or
 * matrices. The constructor parses the model, with callbacks that fetch further files through the
 * Source and leave pictures encoded. ReadNumbers does all the checking of types and bounds and
 * converts every component to double; ReadVectors and ReadMatrices call it first and then only
 * regroup its result.
 */
#include "pack/importers/gltf/gltf_file.hpp"

#include <cstring>
#include <limits>

namespace quillmoor::pack {
namespace {

using engine::Matrix4;
using engine::Vector4;

/// Buffers and pictures come through the packer, so they can be nothing but other sources.
tinygltf::FsCallbacks FilesOf(Source& source) {
  tinygltf::FsCallbacks files{};
  // The callbacks are plain function pointers and cannot capture, so the source reaches them
  // through this pointer.
  files.user_data = &source;
  // Claims that every file exists, which leaves the decision to ReadOther; that throws and names
  // the file that is not there.
  files.FileExists = [](const std::string&, void*) { return true; };
  files.ExpandFilePath = [](const std::string& path, void*) { return path; };
  files.ReadWholeFile = [](std::vector<unsigned char>* file, std::string*, const std::string& path, void* from) {
    const std::string bytes = static_cast<Source*>(from)->ReadOther(path);
    file->assign(bytes.begin(), bytes.end());
    return true;
  };
  return files;
}

/// Pictures are packed as the files that they are.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
  // From here on, `image->image` holds the bytes of the picture file and not pixels.
  image->image.assign(bytes, bytes + size);
  return true;
}

template <class T>
double Load(const unsigned char* bytes, bool normalized) {
  T value;
  // Copied because the bytes need not be aligned for T.
  std::memcpy(&value, bytes, sizeof value);
  if (!normalized || std::is_floating_point_v<T>) return value;
  // A normalized 255 in an unsigned byte becomes 1.0. A signed byte reaches down to -128, and -128
  // / 127 is a little below -1, hence the limit.
  return std::max(static_cast<double>(value) / std::numeric_limits<T>::max(), -1.0);
}

auto LoaderOf(int componentType) -> double (*)(const unsigned char*, bool) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return Load<std::int8_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<std::uint8_t>;
    case TINYGLTF_COMPONENT_TYPE_SHORT: return Load<std::int16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<std::uint16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<std::uint32_t>;
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>;
    // ReadNumbers refuses the accessor when it gets null.
    default: return nullptr;
  }
}

}  // namespace

GltfFile::GltfFile(Source& source) : source_(source) {
  tinygltf::TinyGLTF reader;
  reader.SetFsCallbacks(FilesOf(source));
  reader.SetImageLoader(KeepEncoded, nullptr);

  const std::string& bytes = source.Bytes();
  const auto size = static_cast<unsigned>(bytes.size());
  std::string error, warning;
  // Binary glTF files begin with these four letters; anything else is read as JSON text.
  const bool read = bytes.starts_with("glTF")
                        ? reader.LoadBinaryFromMemory(&model_, &error, &warning,
                                                      reinterpret_cast<const unsigned char*>(bytes.data()), size)
                        : reader.LoadASCIIFromString(&model_, &error, &warning, bytes.data(), size, "");
  // Only the first line of the error is kept, because a problem is reported as one line.
  if (!read) Fail("not a sound glTF file: " + error.substr(0, error.find('\n')));
  // A file may use extensions that it does not require; what it requires is refused, whichever it
  // is.
  if (!model_.extensionsRequired.empty()) Fail("it needs the extension " + model_.extensionsRequired.front());
}

std::vector<double> GltfFile::ReadNumbers(int index) const {
  const auto& accessor = At(model_.accessors, index, "accessor");
  if (accessor.sparse.isSparse) Fail("sparse accessors are not supported");
  const auto& view = At(model_.bufferViews, accessor.bufferView, "buffer view");
  const auto& buffer = At(model_.buffers, view.buffer, "buffer").data;
  const auto load = LoaderOf(accessor.componentType);
  const int stride = accessor.ByteStride(view);
  if (!load || stride <= 0) Fail("an accessor has a wrong type or stride");

  const std::size_t components = tinygltf::GetNumComponentsInType(accessor.type);
  const std::size_t componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
  // Each term is compared with the buffer's size first, so that huge offsets cannot wrap around in
  // the sum. The last element needs only its own components and not a full stride: three float
  // vectors of 3 with a stride of 16 take 2 * 16 + 12 = 44 bytes. A count of 0 is refused, as
  // count - 1 would wrap.
  const bool fits =
      std::max({view.byteOffset, accessor.byteOffset, accessor.count}) <= buffer.size() && accessor.count > 0 &&
      view.byteOffset + accessor.byteOffset + (accessor.count - 1) * stride + components * componentSize <=
          buffer.size();
  if (!fits) Fail("an accessor runs past its buffer");

  std::vector<double> numbers;
  for (std::size_t element = 0; element < accessor.count; ++element) {
    const unsigned char* bytes = &buffer[view.byteOffset + accessor.byteOffset + element * stride];
    for (std::size_t i = 0; i < components; ++i)
      numbers.push_back(load(bytes + i * componentSize, accessor.normalized));
  }
  return numbers;
}

// Components that the accessor lacks keep their value from `fill`: a 3D position with a fill of
// (0, 0, 0, 1) gets a w of 1.
std::vector<Vector4> GltfFile::ReadVectors(int accessor, Vector4 fill) const {
  const std::vector<double> numbers = ReadNumbers(accessor);
  std::vector<Vector4> vectors(model_.accessors[accessor].count, fill);
  // ReadNumbers refuses empty accessors, so this never divides by zero.
  const std::size_t components = numbers.size() / vectors.size();
  if (components > 4) Fail("an accessor holds matrices where vectors belong");
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // With 3 components, number 7 goes to vector 2, component 1.
    vectors[i / components][static_cast<int>(i % components)] = static_cast<float>(numbers[i]);
  }
  return vectors;
}

std::vector<Matrix4> GltfFile::ReadMatrices(int accessor) const {
  const std::vector<double> numbers = ReadNumbers(accessor);
  // Comes after ReadNumbers, which has checked the index by then, and before the division by 16,
  // which holds only for this type.
  if (model_.accessors[accessor].type != TINYGLTF_TYPE_MAT4) Fail("an accessor should hold 4x4 matrices");
  std::vector<Matrix4> matrices(numbers.size() / 16);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // glTF stores matrices column by column, so i % 4 is the row: number 13 goes to row 1, column
    // 3, the y of the translation.
    matrices[i / 16](static_cast<int>(i % 4), static_cast<int>(i / 4 % 4)) = static_cast<float>(numbers[i]);
  }
  return matrices;
}

}  // namespace quillmoor::pack
