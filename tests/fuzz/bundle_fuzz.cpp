/*
 * Turns fuzz input into bundles and exercises those that open. The first byte picks one of four
 * ways to build a bundle from the rest, from taking the raw bytes to editing a sound index. An
 * opened bundle has its assets loaded, its scene objects copied and destroyed, and its scenes
 * loaded and unloaded. It is then closed, and destroyed objects are freed before the next input.
 */
#include <cstdint>
#include <cstring>

#include "engine/assets/scene_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/io/zip.hpp"
#include "pack/packer.hpp"
#include "support/content.hpp"

namespace {

using namespace engine;

const std::string& SoundBundle() {
  static const std::string bytes = quillmoor::pack::PackAlone({{"Arena.yaml", R"(
    SpawnPool: {poolName: Pots}
    /Floor: {layer: UI, position: [0, -1, 0], BoxCollider: {size: [9, 1, 9]}}
    /Pot: {scale: 2, MeshRenderer: {mesh: cube, materials: {shader: Unlit}}, /Lid: {active: false}}
  )"}},
                                                              "Arena.yaml")
                                       .Encode();
  return bytes;
}

std::string SoundIndex() {
  ZipReader zip = ZipReader::FromBytes(SoundBundle());
  return zip.Read(*zip.Find("index"));
}

/// Each three bytes of `edits` are a place and a new value.
std::string Edited(std::string bytes, std::string_view edits) {
  // The string is a copy, so the cached bundle and index stay whole; it must not be empty, as
  // places wrap at its size. On a little-endian machine 05 01 is 261, which in 200 bytes lands on
  // 61. One or two bytes left over are ignored.
  for (; edits.size() >= 3; edits.remove_prefix(3)) {
    std::uint16_t place = 0;
    std::memcpy(&place, edits.data(), sizeof place);
    bytes[place % bytes.size()] = edits[2];
  }
  return bytes;
}

// The entry is written anew, so its checksum fits whatever the index holds.
std::string ArchiveOf(std::string_view index) {
  ZipWriter zip;
  zip.Add("index", index, {.level = 0});
  return zip.Finish();
}

/// Random bytes hardly ever pass the archive's checksums, so most inputs damage a sound bundle or go inside one.
std::string BundleFrom(std::uint8_t mode, std::string_view input) {
  static const std::string index = SoundIndex();
  switch (mode % 4) {
    case 0: return std::string(input);
    case 1: return Edited(SoundBundle(), input);
    case 2: return ArchiveOf(input);
    default: return ArchiveOf(Edited(index, input));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Log::SetEnabled(false);
  if (const BundlePtr bundle =
          Bundle::OpenBytes(BundleFrom(data[0], {reinterpret_cast<const char*>(data) + 1, size - 1}))) {
    for (const std::string& name : bundle->AssetNames()) {
      if (const auto root = Cast<SceneObject>(bundle->Load(name))) DestroyImmediate(Instantiate(root));
    }
    for (const std::string& path : bundle->ScenePaths()) {
      SceneLoader::Unload(SceneLoader::Load(SceneLoader::NameOfPath(path), SceneMode::Add));
    }
    bundle->Close(true);
  }
  Object::FreeDestroyed();
  return 0;
}
