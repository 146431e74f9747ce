#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
}

namespace quillmoor {

/// Swaps the materials of the active mesh renderers on and below its object for one set, and back.
class MaterialSwitcher : public Component {
 public:
  void Toggle(bool on) { on ? TurnOn() : TurnOff(); }
  void TurnOn();
  void TurnOff();

  std::vector<AssetRef<Material>> materials;

 private:
  /// By object name, so renderers of one name get the same materials back.
  std::unordered_map<std::string, std::vector<AssetRef<Material>>> originMats_;
};

}  // namespace quillmoor
