/*
 * Gives the client's ProtoManager the message definitions from the sample's config folder.
 * RoomTest's server loads its own from the same folder, so both ends speak the same protocol.
 */
#pragma once

#include "engine/core/json.hpp"
#include "engine/io/file.hpp"
#include "net/codec/proto_manager.hpp"
#include "support/source_folder.hpp"

namespace quillmoor {

inline std::filesystem::path SampleConfig() { return SourceFolder() / "sample/config"; }

/// What the content loader does at start-up.
inline void UseSampleProtos() {
  const auto file = [](std::string_view name) { return ParseJson(ReadFile(SampleConfig() / "proto" / name)); };
  ProtoManager::InitOrignalProtos(file("clientProtos.json").AsObject(), file("serverProtos.json").AsObject(),
                                  file("dictionary.json").AsArray());
}

}  // namespace quillmoor
