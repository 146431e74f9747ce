/*
 * Turns the configured reward ids into reward data and asks the current room to drop it at the
 * position of each selected character. `Init` must run first, since it stores the player that
 * `Execute` checks.
 */
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/actions/logic_action_base.hpp"

namespace quillmoor {

/// Drops rewards where each target stands, if the bearer is one of the local user's heroes.
class DropItemsAction : public LogicActionBase {
 public:
  std::vector<int> rewardIDs;

 private:
  // `Execute` is given the selected character, which need not be the bearer, so the bearer is
  // remembered here. It is null if the bearer is not a player.
  void Init(FightableCharacter& character) override { selfPlayer_ = Cast<Player>(&character); }

  void Execute(FightableCharacter& character, const ActionArgs&) override {
    std::vector<RewardItemInfo>& items = rewardData_.rewardItemInfos;
    if (!rewardIDs.empty() && RoomStatic::IsSelfPlayer(selfPlayer_)) {
      // The reward data outlives a run, so without this the ids would pile up from target to
      // target.
      items.clear();
      for (const int id : rewardIDs) items.push_back({.rewardID = id});
    }
    if (!items.empty() && Room::current)
      Room::current->DropRoomRewards(rewardData_, character.GetTransform().GetPosition());
  }

  RoomRewardData rewardData_;
  Ref<Player> selfPlayer_;
};

ENGINE_TYPE(DropItemsAction, LogicActionBase) { type.Field("rewardIDs", &DropItemsAction::rewardIDs); }

}  // namespace quillmoor
