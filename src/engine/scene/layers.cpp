/*
 * Keeps one table of layer names, fills it from the settings, and turns names into masks.
 * `Layers::Find` is the shared lookup: data read through `ReadMask` fails on an unknown name,
 * whereas `LayerMask::Named` passes over it.
 */
#include "engine/scene/layers.hpp"

#include <algorithm>
#include <array>

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/host/settings.hpp"

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
  static auto& names = *new std::array<std::string, Layers::kCount>{"Default", "", "", "", "", "UI"};
  return names;
}

/// "layers" is a list of names from layer 0 on, or a map from name to number.
void NameLayersFromSettings() {
  const DataNode& layers = Settings::Get("layers");
  int layer = 0;
  for (const DataNode& entry : layers.IsMap() ? layers.Members() : layers.Items()) {
    // A map entry carries its own number, so the counter is overwritten each time. In a list the
    // counter runs on, and an entry of none clears the name of its layer but still uses up the
    // number.
    if (layers.IsMap()) layer = entry.AsInt();
    if (layer < 0 || layer >= Layers::kCount) entry.Fail("layers are numbered from 0 to 31");
    Layers::SetName(layer++, layers.IsMap() ? entry.Key() : entry.IsNone() ? "" : entry.AsText());
  }
}

const SettingsStep nameLayers(&NameLayersFromSettings, -1);

LayerMask MaskOfName(const std::string& name) {
  if (name == "Everything") return LayerMask::All();
  if (name == "Nothing") return 0;
  if (Layers::Find(name) < 0) throw std::invalid_argument("there is no layer '" + name + "'");
  return LayerMask::Of(Layers::Find(name));
}

/// The bits as a number, one name, or a list of names in which "-Name" takes a layer out again.
bool ReadMask(LayerMask& mask, const Value& data) {
  if (data.IsNumber()) {
    // The cast keeps the low 32 bits, so 4294967295 becomes -1, the mask of all layers.
    mask = static_cast<std::int32_t>(data.ToInt64());
  } else if (data.IsText()) {
    mask = MaskOfName(data.ToString());
  } else if (data.IsArray()) {
    mask = 0;
    for (const Value& item : *data.AsArray()) {
      const std::string name = item.ToString();
      // Items apply in order: "Everything" then "-UI" gives -1 & ~32 = -33, but "-UI" placed first
      // has nothing to remove.
      mask = name.starts_with('-') ? mask & ~MaskOfName(name.substr(1)) : mask | MaskOfName(name);
    }
  }
  return !data.IsObject();
}

}  // namespace

ENGINE_RECORD(LayerMask) { type.Field("bits", &LayerMask::bits).ShortForm<ReadMask>(); }

int Layers::Find(std::string_view name) {
  const auto found = std::ranges::find(Names(), name);
  // Unnamed layers hold empty strings, so without the first test an empty name would match one of
  // them.
  return name.empty() || found == Names().end() ? -1 : static_cast<int>(found - Names().begin());
}

const std::string& Layers::NameOf(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

// `at` throws for an index outside the table.
void Layers::SetName(int layer, std::string name) { Names().at(layer) = std::move(name); }

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (const std::string_view name : names) mask.bits |= Of(Layers::Find(name));
  return mask;
}

}  // namespace engine
