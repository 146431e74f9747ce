/*
 * Keeps the route strings of the room's server requests in one place, as inline constants with a
 * single definition across the files that include them.
 */
#pragma once

#include <string_view>

/// What a room asks the game server.
namespace quillmoor::RoomRoutes {

inline constexpr std::string_view kRequestPreloadData = "room.roomHandler.requestPreloadData";
inline constexpr std::string_view kRequestRoomCommand = "room.roomHandler.requestRoomCommand";
inline constexpr std::string_view kRequestPuppet = "room.roomHandler.requestPuppet";
inline constexpr std::string_view kRequestGuardianPet = "room.roomHandler.requestGuardianPet";

}  // namespace quillmoor::RoomRoutes
