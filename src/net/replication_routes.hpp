/*
 * Route strings fixed at compile time, with one definition shared by all includers. The text is
 * what counts, not the constant's name: kOnCustomMessage holds roomOnReceiveCustomMessage, and the
 * two pushed routes lack the dotted prefix of the others.
 */
#pragma once

#include <string_view>

/// What a replication server is sent, and what it pushes.
namespace quillmoor::ReplicationRoutes {

inline constexpr std::string_view kLogin = "replicator.replicationHandler.login";
inline constexpr std::string_view kHeartBeat = "replicator.replicationHandler.heartBeat";
inline constexpr std::string_view kUploadCharState = "replicator.replicationHandler.uploadCharState";
inline constexpr std::string_view kBroadcastCustomMessage = "replicator.replicationHandler.broadcastCustomMessage";

inline constexpr std::string_view kOnCharStateChange = "onCharStateChange";
inline constexpr std::string_view kOnCustomMessage = "roomOnReceiveCustomMessage";

}  // namespace quillmoor::ReplicationRoutes
