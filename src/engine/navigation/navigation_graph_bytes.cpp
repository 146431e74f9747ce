// Saved graphs: a tag, the CRC-32 of the rest, the number of graphs, and for each its settings and its polygon mesh.
// Numbers are little-endian; an array is its length followed by its items.

#include <zlib.h>

#include <bit>
#include <cstring>

#include "engine/navigation/navigation_graph.hpp"
#include "engine/navigation/private/polygon_mesh.hpp"

namespace engine {
namespace {

// Numbers are copied just as they lie in memory, which matches the saved format only on such a
// machine.
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view kTag = "NAV1";

std::uint32_t Checksum(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Shares the name Transfer with Reader, so that TransferGraph can serve both and saving and
// loading cannot drift apart.
struct Writer {
  template <class T>
  void Transfer(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }

  template <class T>
  void Transfer(const std::vector<T>& items) {
    // Three 16-bit items take 4 + 6 = 10 bytes.
    Transfer(static_cast<std::uint32_t>(items.size()));
    for (const T& item : items) Transfer(item);
  }

  std::string bytes;
};

/// Reading past the end changes nothing but `failed`.
struct Reader {
  template <class T>
  void Transfer(T& value) {
    // Once set, `failed` stays set and later transfers leave their values alone, so callers can
    // read a whole graph and test once.
    failed |= bytes.size() < sizeof(T);
    if (failed) return;
    std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof(T));
    bytes.remove_prefix(sizeof(T));
  }

  template <class T>
  void Transfer(std::vector<T>& items) {
    std::uint32_t count = 0;
    Transfer(count);
    // Tested before the resize, so a damaged length cannot claim huge memory: with 100 bytes left,
    // at most 8 items of 12 bytes pass.
    failed |= count > bytes.size() / sizeof(T);
    if (failed) return;
    items.resize(count);
    for (T& item : items) Transfer(item);
  }

  std::string_view bytes;
  bool failed = false;
};

void TransferGraph(auto& archive, auto& settings, auto& mesh) {
  // The fold runs from left to right, so the order of the arguments is the order in the file.
  // Changing it, or the type of a field, changes the format.
  const auto transfer = [&](auto&... fields) { (archive.Transfer(fields), ...); };
  transfer(settings.boundsCenter, settings.boundsSize, settings.mask, settings.cellSize, settings.cellHeight,
           settings.agentRadius, settings.agentHeight, settings.maxClimb, settings.maxSlope, settings.minRegionArea);
  transfer(mesh.min, mesh.max, mesh.vertices, mesh.polygons, mesh.details, mesh.detailVertices, mesh.detailTriangles,
           mesh.links);
}

}  // namespace

std::string NavigationGraph::Save(const Set& graphs) {
  // The body is written first because its checksum stands before it.
  Writer body;
  body.Transfer(static_cast<std::uint32_t>(graphs.size()));
  for (const auto& graph : graphs) TransferGraph(body, graph->settings_, *graph->source_);

  Writer head{std::string(kTag)};
  head.Transfer(Checksum(body.bytes));
  return head.bytes + body.bytes;
}

std::optional<NavigationGraph::Set> NavigationGraph::Load(std::string_view bytes) {
  if (!bytes.starts_with(kTag)) return std::nullopt;
  Reader reader{bytes.substr(kTag.size())};
  std::uint32_t checksum = 0;
  reader.Transfer(checksum);
  if (checksum != Checksum(reader.bytes)) return std::nullopt;

  std::uint32_t count = 0;
  reader.Transfer(count);
  Set graphs;
  // The count reserves nothing. If it is too high, the reader runs out of bytes and the whole set
  // is refused; a count of zero gives an empty set.
  while (graphs.size() < count) {
    GraphSettings settings;
    PolygonMesh mesh;
    TransferGraph(reader, settings, mesh);
    auto graph = reader.failed ? nullptr : Assemble(settings, std::move(mesh));
    if (!graph) return std::nullopt;
    graphs.push_back(std::move(graph));
  }
  // Bytes left over count as damage. The test of `failed` matters for a bare tag: the checksum
  // stays 0, which equals that of no bytes, and only the failed reads give it away.
  if (reader.failed || !reader.bytes.empty()) return std::nullopt;
  return graphs;
}

}  // namespace engine
