#pragma once

#include <filesystem>

#include "devserver/waves.hpp"
#include "net/codec/proto_manager.hpp"

namespace quillmoor::devserver {

// Both read from the sources' "config" folder, and throw an error that names the file at fault.

/// The three description files under "proto", the same that the client gets packed.
ProtoSet LoadProtos(const std::filesystem::path& configFolder);
/// "server/waves.json".
Waves LoadWaves(const std::filesystem::path& configFolder);

}  // namespace quillmoor::devserver
