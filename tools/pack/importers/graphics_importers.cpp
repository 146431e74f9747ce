/*
 * Packs pictures with their options and unchanged bytes, and shaders as one text with their
 * imports pasted in.
 */
#include <sstream>

#include "engine/graphics/shaders/shader_source.hpp"
#include "pack/importer.hpp"

PACK_IMPORTER(Pictures, ".png", ".jpg", ".jpeg") {
  source.Add({.type = "Texture", .data = source.Options(), .bytes = source.Bytes()});
}

/// The source's text with each line `#import "FILE"` replaced by that file.
static std::string WithImports(const quillmoor::pack::Source& source) {
  constexpr std::string_view kDirective = "#import \"";
  std::string text;
  std::istringstream lines(source.Bytes());
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(kDirective)) {
      const std::string path = line.substr(kDirective.size());
      // The file is pasted as it stands; `#import` lines inside it are not replaced in turn.
      line = source.ReadOther(path.substr(0, path.find('"')));
    }
    text += line + '\n';
  }
  return text;
}

PACK_IMPORTER(Shaders, ".shader") {
  const std::string text = WithImports(source);
  // The alias is the name that the shader's own text declares.
  source.Add({.type = "Shader", .bytes = text, .alias = engine::ShaderSource::Parse(text, source.Path()).name});
}
