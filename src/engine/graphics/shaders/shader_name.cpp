#include "engine/graphics/shaders/shader_name.hpp"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct NameTable {
  std::deque<std::string> texts{""};
  std::unordered_map<std::string_view, int> ids{{"", 0}};
};

NameTable& Names() {
  static auto* names = new NameTable;
  return *names;
}

}  // namespace

ShaderName::ShaderName(std::string_view text) {
  auto& names = Names();
  if (const auto known = names.ids.find(text); known != names.ids.end()) {
    id_ = known->second;
    return;
  }
  id_ = static_cast<int>(names.texts.size());
  names.ids.emplace(names.texts.emplace_back(text), id_);
}

const std::string& ShaderName::Text() const { return Names().texts[id_]; }

}  // namespace engine
