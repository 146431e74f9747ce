#include "engine/scene/layers.hpp"

#include <algorithm>
#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
  static auto& names = *new std::array<std::string, Layers::kCount>{"Default", "", "", "", "", "UI"};
  return names;
}

}  // namespace

int Layers::Find(std::string_view name) {
  const auto found = std::ranges::find(Names(), name);
  return name.empty() || found == Names().end() ? -1 : static_cast<int>(found - Names().begin());
}

const std::string& Layers::NameOf(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) { Names().at(layer) = std::move(name); }

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (const std::string_view name : names) mask.bits |= Of(Layers::Find(name));
  return mask;
}

}  // namespace engine
