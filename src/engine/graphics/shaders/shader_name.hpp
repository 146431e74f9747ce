#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The name of a shader property, keyword or pass tag, reduced to a number. Making one from text costs a hash lookup,
/// so code that runs every frame keeps its names in statics.
class ShaderName {
 public:
  ShaderName() = default;
  ShaderName(std::string_view text);
  ShaderName(const char* text) : ShaderName(std::string_view(text)) {}
  ShaderName(const std::string& text) : ShaderName(std::string_view(text)) {}

  /// Small and dense; the empty name is 0.
  int Id() const { return id_; }
  const std::string& Text() const;

  bool operator==(const ShaderName&) const = default;

 private:
  int id_ = 0;
};

}  // namespace engine
