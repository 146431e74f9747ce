#include "engine/graphics/shaders/shader_source.hpp"
#include "pack/importer.hpp"

PACK_IMPORTER(Pictures, ".png", ".jpg", ".jpeg") {
  source.Add({.type = "Texture", .data = source.Options(), .bytes = source.Bytes()});
}

PACK_IMPORTER(Shaders, ".shader") {
  const auto parsed = engine::ShaderSource::Parse(source.Bytes(), source.Path());
  source.Add({.type = "Shader", .bytes = source.Bytes(), .alias = parsed.name});
}
