/*
 * Feeds the same bytes to the mesh decoder and the shader parser; each may refuse them only with
 * its own exception type, and others escape and end the run.
 */
#include <cstdint>
#include <stdexcept>

#include "engine/graphics/mesh.hpp"
#include "engine/graphics/shaders/shader_source.hpp"
#include "engine/io/data_node.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    engine::MeshData::Decode(bytes);
  } catch (const std::invalid_argument&) {
  }
  try {
    engine::ShaderSource::Parse(bytes, "fuzz");
  } catch (const engine::DataError&) {
  }
  return 0;
}
