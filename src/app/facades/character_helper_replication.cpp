/*
 * Gives scripts a table of functions that steer character replication and change what is shown of
 * characters. Calls about routing, hosting and roles end in the one `CharacterSyncManager`,
 * messages from the server end in the current room, and the others look characters up and act on
 * them directly or through a `Messenger` broadcast. Characters and the room are looked up again at
 * every call, so nothing here holds on to one that has since gone. The role tests and the head
 * functions report a missing character as false, while the dialogue and HUD functions pass over it
 * silently.
 */
#include <fmt/format.h>

#include <stdexcept>

#include "app/facades/character_helper.hpp"
#include "engine/script/binding.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room.hpp"

namespace quillmoor::CharacterHelper {
namespace {

using Role = CharacterSyncAgent::Role;

CharacterSyncManager& Hub() { return CharacterSyncManager::Instance(); }

// The name is parsed before the manager or the room is touched, so an unknown one throws and
// leaves the roles as they were.
void ResetCharacterNetworkRole(int networkID, std::string_view roleName, const ScriptTable& state) {
  const std::optional<Role> role = ParseEnum<Role>(roleName);
  if (!role) throw std::invalid_argument(fmt::format("\"{0}\" is no network role", roleName));
  Hub().ResetCharacterNetworkRole(RoomStatic::GetCharacterByNetworkID(networkID), *role, state);
}

// A missing character has no role at all. `IsMaster` and `IsSlave` can therefore both be false for
// one name, and a script must not read one as the opposite of the other.
bool HasRole(std::string_view name, Role role) {
  const Ref<Character> character = Named(name);
  return character && character->syncAgent.role() == role;
}

/// Lets every replica catch up: all states go out before any attributes.
void ForceSyncState() {
  // One list serves both loops, so they visit the same characters in the same order. With A and B
  // the calls run: state of A, state of B, attributes of A, attributes of B. Merging the loops
  // would put A's attributes ahead of B's state.
  const ScratchList characters(RoomStatic::GetFightableCharacters());
  for (const Ref<FightableCharacter>& character : characters) {
    if (character) character->syncAgent.ForceSync();
  }
  for (const Ref<FightableCharacter>& character : characters) {
    if (character) character->ForceSyncNetAttributes();
  }
}

// The object itself is switched last, in both directions: when enabling, rendering and pets are
// already set by the time it becomes active.
void SetSelfPlayerActive(bool enabled) {
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  if (!self) return;
  self->EnableRender(enabled);
  self->EnableGuardianPets(enabled);
  self->GetObject().SetActive(enabled);
}

/// Without a room the server's answer is dropped.
template <void (Room::*Receive)(const ScriptTable&)>
void HandToRoom(const ScriptTable& data) {
  // The handler is a template argument, so each `HandToRoom<...>` is a plain function of its own
  // that can be registered by address. The room is read when the message arrives, not when the
  // table is built.
  if (Room::current) std::invoke(Receive, *Room::current, data);
}

// The result says whether the object has a `FightableCharacter`, not whether the head info itself
// was usable.
bool SetHeadInfoByCharacter(Ref<SceneObject> object, Ref<Transform> headInfo, bool ignoreLevelFormat) {
  const auto character = On<FightableCharacter>(object);
  if (character) character->SetHeadInfo(headInfo, ignoreLevelFormat);
  return character != nullptr;
}

// Goes from name to character to scene object and then shares the lookup above, so a named
// character that is no `FightableCharacter` also gives false.
bool SetHeadInfo(std::string_view name, Ref<Transform> headInfo, bool ignoreLevelFormat) {
  return SetHeadInfoByCharacter(ObjectOf(Named(name)), headInfo, ignoreLevelFormat);
}

bool SetHeadIconByCharacter(Ref<SceneObject> object, std::string_view icon) {
  const auto character = On<FightableCharacter>(object);
  if (character) character->SetHeadIcon(icon);
  return character != nullptr;
}

bool SetHeadIcon(std::string_view name, std::string_view icon) {
  return SetHeadIconByCharacter(ObjectOf(Named(name)), icon);
}

void OpenDialogue3D(int playerID, std::string_view dialogueID) {
  if (const auto hero = RoomStatic::GetPlayer(playerID)) hero->OpenDiagloue3D(dialogueID);
}

void OpenDialogue3DWithText(int playerID, std::string_view text, bool isRichText) {
  if (const auto hero = RoomStatic::GetPlayer(playerID)) hero->OpenDialogue3DWithText(text, isRichText);
}

// Receivers get the hero's scene object first and then the extra arguments in the order given
// here. Without a hero nothing is broadcast, so a receiver need not expect an event that lacks
// one.
template <class... Args>
void TellHud(std::string_view event, Ref<Player> hero, const Args&... args) {
  if (hero) Messenger::Broadcast(event, ObjectOf(hero), args...);
}

// The amount stays text throughout. `TellHud` deduces its argument types from these parameters, so
// changing one of them also changes the type that is handed to `Broadcast`.
void ShowSelfGoldTips(const std::string& spriteName, const std::string& goldAmount) {
  TellHud(MessengerEvents::ON_SHOW_FLOATING_CHARGOLDTIPS, RoomStatic::GetSelfPlayer(), spriteName, goldAmount);
}

void HideSelfGoldTips() { TellHud(MessengerEvents::ON_HIDE_FLOATING_CHARGOLDTIPS, RoomStatic::GetSelfPlayer()); }

void SetPlayerOnlineTitle(int playerID, const std::string& title) {
  TellHud(MessengerEvents::ON_SET_ONLINE_TITLE, RoomStatic::GetPlayer(playerID), title);
}

}  // namespace

SCRIPT_TABLE(CharacterHelper) {
  // The strings are the names that scripts call, so renaming one breaks its callers without a
  // compile error. The short lambdas fetch the manager when called. The `nullptr` after
  // `ResetCharacterNetworkRole` is the default for its last parameter, `state`.
  type.Function("SetReplicationRoomRouteID", [](int id) { Hub().routeID = id; })
      .Function("SetReconnected", [](bool reconnected) { Hub().isReconnected = reconnected; })
      .Function("SetRoomBattleStarted", [](bool started) { Hub().roomBattleStarted = started; })
      .Function("SetHost", [](bool host) { Hub().SetHost(host); })
      .Function("IsHost", [] { return Hub().isHost(); })
      .Function("EnableCharacterSync", [](bool enabled) { Hub().SetEnabled(enabled); })
      .Function("RegisterSynEvents", [] { Hub().RegisterNetEvents(); })
      .Function("ResetCharacterNetworkRole", &ResetCharacterNetworkRole, nullptr)
      .Function("IsMaster", [](std::string_view name) { return HasRole(name, Role::Master); })
      .Function("IsSlave", [](std::string_view name) { return HasRole(name, Role::Slave); })
      .Function("ForceSyncState", &ForceSyncState)
      .Function("SetSelfPlayerActive", &SetSelfPlayerActive)
      .Function("ReceiveRoomPreloadData", &HandToRoom<&Room::OnReceiveRoomPreloadData>)
      .Function("ReceiveRoomCommand", &HandToRoom<&Room::OnReceiveRoomCommand>)
      .Function("ReceivePuppetRequest", &HandToRoom<&Room::OnReceivePuppetRequest>)
      .Function("ReceiveGuardianPetRequest", &HandToRoom<&Room::OnReceiveGuardianPetRequest>)
      .Function("ReceiveCustomRoomMessage", &HandToRoom<&Room::OnReceiveCustomRoomMessage>)
      .Function("SetHeadInfo", &SetHeadInfo)
      .Function("SetHeadInfoByCharacter", &SetHeadInfoByCharacter)
      .Function("SetHeadIcon", &SetHeadIcon)
      .Function("SetHeadIconByCharacter", &SetHeadIconByCharacter)
      .Function("OpenDialogue3D", &OpenDialogue3D)
      .Function("OpenDialogue3DWithText", &OpenDialogue3DWithText)
      .Function("ShowSelfGoldTips", &ShowSelfGoldTips)
      .Function("HideSelfGoldTips", &HideSelfGoldTips)
      .Function("SetPlayerOnlineTitle", &SetPlayerOnlineTitle);
}

}  // namespace quillmoor::CharacterHelper
