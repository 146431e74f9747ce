/*
 * Finds heroes by player, slot or hero id, revives them and carries out hero switches. A switch
 * begins by building a `HeroSwitch`, whose constructor swaps the slots; activation, stage state,
 * listeners, cooldowns and the network message follow in that order and rely on the new slots. A
 * client that receives the message checks it in `OnCustomRoomMessage` and repeats the line-up on
 * its replicas. Lookups scan the list of heroes each time, so a changed slot index takes effect at
 * once.
 */
#include <algorithm>
#include <array>

#include "characters/player/player.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/core/format.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/text_util.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "replication/custom_room_message.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/controls/assist_buttons.hpp"
#include "ui/controls/battle_buttons.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {
namespace {

/// Its text is "player|active hero|first assist hero|second assist hero".
constexpr std::string_view kSwitchActivePlayer = "SwitchActivePlayer";

// The order decides who steps in when the active hero is gone: the first assist slot is tried
// before the second.
constexpr std::array kAssistSlots = {HeroSlot::Assist1, HeroSlot::Assist2};

// 0 stands for an empty slot, in the script call and in the network message alike.
int HeroIDOf(Ref<Player> hero) { return hero ? hero->heroID() : 0; }

}  // namespace

/// The steps that the switches of the local player and of a robot have in common.
struct BaseRoom::HeroSwitch {
  /// Gives the hero the active slot and the pose of the one that had it.
  HeroSwitch(const BaseRoom& room, Player& hero) : hero(hero), fromSlot(hero.heroSlotIndex()) {
    if (fromSlot != HeroSlot::Battle) {
      // Must come before the hero takes slot 1; afterwards both would carry that index and the
      // lookup could return the hero itself.
      previous = room.GetPlayer(hero.playerID());
      hero.SetHeroSlotIndex(HeroSlot::Battle);
    }
    if (previous) {
      previous->SetHeroSlotIndex(fromSlot);
      CommonExtern::CopyFrom(hero.GetTransform(), previous->GetTransform(), false);
    }
    // Looked up only now, so that the hero that has just left slot 1 is found among the assists.
    assists = {room.GetPlayer(hero.playerID(), HeroSlot::Assist1), room.GetPlayer(hero.playerID(), HeroSlot::Assist2)};
  }

  void EnterStage(bool init, bool forceBorn) const {
    // A robot or the local hero is born on its first activation only in single-player mode, unless
    // the caller forces it.
    const bool born = forceBorn || (init && RoomStatic::status().isSinglePlayerMode);
    hero.ChangeStateByName(born ? "Born" : "Idle");
    // This also takes the previous hero off the stage, since it now sits in an assist slot. Dead
    // heroes are not deactivated here.
    for (const Ref<Player>& assist : assists) {
      if (assist && !assist->isDead) assist->Deactivate();
    }
  }

  void TellListeners(std::string_view event) const {
    CommonExtern::SafeCall(LuaFunctionHelper::UpdatePlayerCommonSkillInfos, hero.heroID(), HeroIDOf(assists[0]),
                           HeroIDOf(assists[1]), hero.playerData.luaData);
    Messenger::Broadcast(event, hero.playerData.luaData, hero.heroID());
    // Goes out for robots as well as for the local player. The previous hero is null when nobody
    // gave up slot 1.
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_SWICTHED2, Ref(&hero), previous);
  }

  /// The skill slots 3 and 4 call the assist heroes. The one that has just changed hands starts a cooldown of its own.
  void CarryCooldownsOver() const {
    for (const int assistSlot : kAssistSlots) {
      const int skillSlot = assistSlot + 1;
      // After a switch from slot 2, skill slot 3 calls the previous hero and gets no carried
      // value, while skill slot 4 still calls the same assist and keeps the cooldown that the
      // previous hero had on it. On a first activation nothing is carried.
      const bool carried = previous && assistSlot != fromSlot;
      hero.ResetSkillCooldown(skillSlot, carried ? previous->GetSkillCooldown(skillSlot) : std::nullopt);
    }
  }

  void TellOtherClients() const {
    const std::string text =
        Format("{0}|{1}|{2}|{3}", hero.playerID(), hero.heroID(), HeroIDOf(assists[0]), HeroIDOf(assists[1]));
    RoomStatic::SendCustomRoomMessage(kSwitchActivePlayer, text, true);
  }

  Player& hero;
  // The slot before the swap, which the previous hero now holds; `Battle` when there was nothing
  // to swap.
  int fromSlot;
  Ref<Player> previous;
  std::array<Ref<Player>, 2> assists;  ///< After the swap.
};

bool BaseRoom::IsSelfPlayer(Ref<Player> player) const { return player && IsSelfPlayer(player->playerID()); }

bool BaseRoom::IsRobotOrMonster(const Player& player) const { return player.playerData.isMonster || player.IsRobot(); }

// Relies on a player having one hero per slot; with two, the one registered first would be
// returned.
Ref<Player> BaseRoom::GetPlayer(int playerID, int slot) const {
  for (const Ref<Player>& hero : players_) {
    if (hero && hero->playerID() == playerID && hero->heroSlotIndex() == slot) return hero;
  }
  return nullptr;
}

Ref<Player> BaseRoom::GetPlayerByHeroID(int playerID, int heroID) const {
  for (const Ref<Player>& hero : GetPlayers(playerID)) {
    if (hero->heroID() == heroID) return hero;
  }
  return nullptr;
}

ScratchList<Ref<Player>> BaseRoom::GetPlayers(int playerID) const {
  ScratchList<Ref<Player>> heroes;
  for (const Ref<Player>& hero : players_) {
    if (hero && hero->playerID() == playerID) heroes.push_back(hero);
  }
  return heroes;
}

// Returns the shared member itself, so a caller must be done with the result before
// `GetPlayerIndex` or another call here refills it.
const std::vector<Ref<Player>>& BaseRoom::GetRealPlayers() {
  realPlayers_.clear();
  for (const Ref<Player>& hero : players_) {
    if (hero && !hero->playerData.isMonster) realPlayers_.push_back(hero);
  }
  return realPlayers_;
}

int BaseRoom::GetPlayerIndex(int playerID) {
  const auto& heroes = GetRealPlayers();
  const auto found = std::ranges::find(heroes, playerID, &Player::playerID);
  return found == heroes.end() ? -1 : static_cast<int>(found - heroes.begin());
}

bool BaseRoom::AreAllPlayersDead(int playerID) const {
  return std::ranges::all_of(GetPlayers(playerID), &Player::isDead);
}

// One living hero is enough to make this do nothing, so a partner who fell during the fight stays
// dead while another lives.
void BaseRoom::RelivePlayer(int playerID) {
  if (!AreAllPlayersDead(playerID)) return;
  for (const Ref<Player>& hero : GetPlayers(playerID)) {
    if (hero && hero->isDead && !hero->playerData.isMonster) hero->RelivePlayer(false);
  }
  // 0 says that no hero was replaced, as on a first activation.
  if (IsSelfPlayer(playerID)) AssistButtons::OnSelfPlayerSwitched(0);
}

void BaseRoom::ReliveAllPlayers() {
  ScratchList<int> playersToRelive;
  // Walks a copy, so the registry may change while heroes are being revived.
  for (const Ref<Player>& hero : ScratchList(players_)) {
    if (!hero || !hero->isDead || hero->playerData.isMonster) continue;
    // One call revives the whole team, so each player is handled once, however many of its heroes
    // are dead.
    if (std::ranges::count(playersToRelive, hero->playerID()) > 0) continue;
    playersToRelive.push_back(hero->playerID());
    RelivePlayer(hero->playerID());
  }
}

bool BaseRoom::SwitchSelfPlayer(int slot, bool init, bool forceBorn) {
  const Ref<Player> hero = GetSelfPlayer(slot);
  // Switching to the hero that is already active is refused, except as the first activation.
  if (!hero || (slot == HeroSlot::Battle && !init)) return false;

  // Swaps the slots and hands over the pose at once, so the hero is already in place when it is
  // activated.
  const HeroSwitch change(*this, *hero);
  hero->Activate();
  // The two switch callbacks run only when one hero replaces another, not on the first activation.
  if (change.previous) hero->onSwitchActivate();
  change.EnterStage(init, forceBorn);
  if (change.previous) change.previous->onSwitchDeactivate();

  GameMainCamera::Instance().SetFollowTarget(hero->GetTransform(), init);
  if (init) GameMainCamera::Instance().ResetToInitPosition();

  change.TellListeners(MessengerEvents::ON_SELF_PLAYER_SWICTHED);
  OnActivePlayerSwitched(*hero);

  SkillDataManager::RemoveSkilCache(hero);
  BattleButtons::OnSelfPlayerReady();
  AssistButtons::OnSelfPlayerSwitched(HeroIDOf(change.previous));
  InputManager::Instance().ClearBattleKeys(true);

  change.CarryCooldownsOver();
  // The message carries the line-up after the swap, and only the client that is master of the hero
  // sends it.
  if (hero->syncAgent.isMaster()) change.TellOtherClients();
  return true;
}

// Unlike the local switch it refuses a dead hero, leaves camera, buttons and input alone, and
// tells the other clients without asking who is master.
bool BaseRoom::SwitchRobotPlayer(int playerID, int slot, bool init, bool forceBorn) {
  const Ref<Player> hero = GetPlayer(playerID, slot);
  if (!hero || hero->isDead) return false;

  const HeroSwitch change(*this, *hero);
  hero->Activate();
  change.EnterStage(init, forceBorn);
  change.TellListeners(MessengerEvents::ON_ROBOT_PLAYER_SWICTHED);
  SkillDataManager::RemoveSkilCache(hero);
  change.CarryCooldownsOver();
  change.TellOtherClients();
  return true;
}

std::optional<int> BaseRoom::FindLivingAssistSlot(int playerID) const {
  for (const int slot : kAssistSlots) {
    if (const Ref<Player> hero = GetPlayer(playerID, slot); hero && !hero->isDead) return slot;
  }
  return std::nullopt;
}

// Always enters in the "Born" state, but without `init`, so the camera does not jump.
bool BaseRoom::TrySwitchToNextSelfPlayer() {
  const std::optional<int> slot = FindLivingAssistSlot(selfPlayerID_);
  return slot && SwitchSelfPlayer(*slot, false, true);
}

// Passes `init` without forcing "Born", so the robot is born in single-player mode and idle
// otherwise.
bool BaseRoom::TrySwitchToNextRobotPlayer(int playerID) {
  const std::optional<int> slot = FindLivingAssistSlot(playerID);
  return slot && SwitchRobotPlayer(playerID, *slot, true, false);
}

void BaseRoom::SwitchSelfPlayerRemotely(int playerID, int batHeroID, int assHeroID1, int assHeroID2) {
  for (const Ref<Player>& hero : GetPlayers(playerID)) {
    // Heroes that are not slaves here keep the slots that their own client gave them.
    if (!hero || !hero->syncAgent.isSlave()) continue;

    if (hero->heroID() == batHeroID) {
      hero->SetHeroSlotIndex(HeroSlot::Battle);
      hero->Activate();
      Messenger::Broadcast(MessengerEvents::ON_REMOTE_PLAYER_SWICTHED, hero->playerData.luaData, batHeroID);
      continue;
    }
    // A hero that matches none of the three ids keeps its slot index, but is still deactivated
    // below if it lives.
    if (hero->heroID() == assHeroID1) {
      hero->SetHeroSlotIndex(HeroSlot::Assist1);
    } else if (hero->heroID() == assHeroID2) {
      hero->SetHeroSlotIndex(HeroSlot::Assist2);
    }
    if (!hero->isDead) hero->Deactivate();
  }
}

void BaseRoom::OnCustomRoomMessage(const CustomRoomMessage& message) {
  if (message.type != kSwitchActivePlayer) return;

  std::array<int, 4> ids;
  const std::vector<std::string_view> parts = Split(message.message, '|');
  if (parts.size() != ids.size()) return;
  // The ids are parsed before anything is applied, so a malformed message changes nothing. For
  // example, "7|101|102|0" makes hero 101 of player 7 active and 102 its first assist, with no
  // second.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::optional<int> id = TryParse<int>(parts[i]);
    if (!id) return;
    ids[i] = *id;
  }
  SwitchSelfPlayerRemotely(ids[0], ids[1], ids[2], ids[3]);
}

}  // namespace quillmoor
