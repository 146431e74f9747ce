/*
 * Moves a hero to its entry place in the stage, unless the placer is limited to another faction,
 * and turns it the way that place faces.
 */
#include "rooms/room/room_player_placer.hpp"

#include <algorithm>

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(RoomPlayerPlacer, Component) { type.Field("limitedFaction", &RoomPlayerPlacer::limitedFaction); }

bool RoomPlayerPlacer::Execute(Player& player) const {
  if (limitedFaction != FactionEnum::None && player.faction() != static_cast<int>(limitedFaction)) return false;

  // The count of zero is handled apart because clamp needs a lower bound no greater than the upper
  // one. With three children, slot 5 takes child 2 and slot -1 takes child 0.
  const int count = GetTransform().ChildCount();
  const Transform& place =
      count == 0 ? GetTransform() : *GetTransform().GetChild(std::clamp(player.playerData.slotIndex, 0, count - 1));
  player.moveAgent->Teleport(place.GetPosition());
  player.moveAgent->LookTo(place.Forward());
  return true;
}

}  // namespace quillmoor
