// Saved navigation graphs must be refused or be safe to search, also when their checksum has been made to fit.

#include <zlib.h>

#include <cstdint>
#include <cstring>

#include "engine/navigation/navigation_graph.hpp"

namespace engine {
namespace {

constexpr std::size_t kChecksumAt = 4;
constexpr std::size_t kBodyAt = 8;

/// Two floors with a link between them.
std::string SoundBytes() {
  GraphGeometry geometry;
  geometry.triangles = {{0, 0, 0}, {0, 0, 9}, {9, 0, 0}, {10, 2, 0}, {10, 2, 9}, {19, 3, 0}};
  geometry.links = {{{2, 0, 2}, {12, 2.2f, 2}}};
  return NavigationGraph::Save({NavigationGraph::Build({}, {}, geometry)});
}

/// The input is triples: two bytes of a place, and a value to put there.
std::string Forge(std::string_view edits) {
  static const std::string sound = SoundBytes();
  std::string body = sound.substr(kBodyAt);
  for (; edits.size() >= 3; edits.remove_prefix(3)) {
    body[(static_cast<std::uint8_t>(edits[0]) * 256u + static_cast<std::uint8_t>(edits[1])) % body.size()] = edits[2];
  }
  const auto checksum = static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<Bytef*>(body.data()), body.size()));
  std::string forged = sound.substr(0, kBodyAt) + body;
  std::memcpy(&forged[kChecksumAt], &checksum, sizeof checksum);
  return forged;
}

}  // namespace
}  // namespace engine

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::NavigationGraph;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  NavigationGraph::Load(input);
  for (const auto& graph : NavigationGraph::Load(engine::Forge(input)).value_or(NavigationGraph::Set())) {
    graph->FindNearest({2, 0, 2});
    graph->FindNearest({30, 5, 30});
  }
  return 0;
}
