#pragma once

#include "engine/scene/component.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"

namespace quillmoor {

class Player;

/// Where heroes enter a stage. Its children, in order, are the players' places; without any it is the one place itself.
class RoomPlayerPlacer : public Component {
 public:
  const std::string& placerID() const { return GetName(); }

  /// Its stage has been selected. A place depends on the player's index alone, so there is nothing to forget.
  void Reset() {}

  /// Teleports and turns the hero; false when the placer is not for its faction.
  bool Execute(Player& player) const;

  FactionEnum limitedFaction = FactionEnum::None;  ///< `None` takes everyone.
};

}  // namespace quillmoor
