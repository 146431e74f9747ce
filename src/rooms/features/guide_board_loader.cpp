/*
 * Keeps a text label above a board by means of three messenger events. `Tick` adds the label once,
 * as soon as there is a collider to hang it on. Enabling, disabling and the local hero's trigger
 * contacts go through `Check`, which sets or clears the text, and `Destroyed` removes the label.
 * Each message carries the board's object, which ties them together.
 */
#include "rooms/features/guide_board_loader.hpp"

#include "characters/player/player.hpp"
#include "content/tables/world_data.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/collider_util.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

bool IsSelfPlayer(const Collider& collider) {
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  // The hero is tested first because a collider without a `Player` would otherwise equal a missing
  // hero, null against null.
  return hero && collider.GetComponent<Player>() == hero;
}

}  // namespace

ENGINE_TYPE(GuideBoardLoader, Component) {
  type.Field("guideBoardID", &GuideBoardLoader::guideBoardID)
      .Field("tipHeightOffset", &GuideBoardLoader::tipHeightOffset)
      .Field("openCondition", &GuideBoardLoader::openCondition)
      .Field("closeCondition", &GuideBoardLoader::closeCondition);
}

void GuideBoardLoader::Check(Condition condition) {
  if (condition == openCondition) ShowTip(GuideBoardDataManager::GetGuideBoardText(guideBoardID));
  // An empty text is what hides the tip; the label itself stays until the board is destroyed.
  if (condition == closeCondition) ShowTip("");
}

void GuideBoardLoader::Tick() {
  if (isFlatingTipAdded_) return;
  const Ref<Collider> collider = UtilEx::GetInteractiveCollider(GetObject());
  // The flag is still unset here, so the next tick tries again.
  if (!collider) return;
  const Ref<Transform> pivot =
      UtilEx::GetFloatingPivot(collider->GetTransform(), GameConsts::HUD_TEXT_PIVOT, tipHeightOffset);
  Messenger::Broadcast(MessengerEvents::ON_ADD_TIP_TEXT, Ref(&GetObject()), pivot);
  isFlatingTipAdded_ = true;
}

void GuideBoardLoader::TriggerEntered(Collider& other) {
  if (IsSelfPlayer(other)) Check(Condition::OnPlayerEnter);
}

void GuideBoardLoader::TriggerExited(Collider& other) {
  if (IsSelfPlayer(other)) Check(Condition::OnPlayerLeave);
}

void GuideBoardLoader::Destroyed() { Messenger::Broadcast(MessengerEvents::ON_REMOVE_TIP_TEXT, Ref(&GetObject())); }

void GuideBoardLoader::ShowTip(std::string_view text) {
  Messenger::Broadcast(MessengerEvents::ON_SHOW_TIP_TEXT, Ref(&GetObject()), std::string(text));
}

}  // namespace quillmoor
