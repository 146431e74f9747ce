/*
 * Answers questions from scripts about the scene and its fighters without changing either.
 * QueryTransforms searches the hierarchy by path and regular expression; the rest are small tests
 * and conversions between names, IDs, objects and players. They accept null and answer with 0,
 * false, an empty string or an empty table, so a script can pass the result of one lookup straight
 * into the next. A false therefore also covers a character that does not exist.
 */
#include <regex>

#include "app/facades/character_helper.hpp"
#include "characters/npc/monster.hpp"
#include "characters/npc/puppet.hpp"
#include "engine/core/log.hpp"
#include "engine/script/binding.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"

namespace quillmoor::CharacterHelper {
namespace {

using Fighter = Ref<FightableCharacter>;

/// `pattern` is a path, a '/' and a regular expression for the names below it; or just the expression.
std::vector<Ref<Transform>> QueryTransforms(Ref<Transform> start, const std::string& pattern) {
  // The last slash divides the pattern: "Yard/Doors/^door" gives the path "Yard/Doors" and the
  // expression "^door". The expression itself can therefore hold no slash.
  const std::size_t slash = pattern.rfind('/');
  const std::string path = slash == std::string::npos ? "" : pattern.substr(0, slash);
  if (path.empty()) {
    // Without a path the search begins at the given start, or at the scene root if there is none.
    // A path is followed from the start if one is given, and otherwise looked up in the whole
    // scene.
    if (!start) start = RoomStatic::GetSceneRoot();
  } else if (start) {
    start = start->Find(path);
  } else if (const Ref<SceneObject> found = SceneObject::Find(path)) {
    start = &found->GetTransform();
  }
  if (!start) {
    Log::Warning("Unable to locate {0}", path);
    return {};
  }

  // Without a slash the position is npos, and adding 1 wraps it to 0, so the whole pattern is the
  // expression. A malformed one throws std::regex_error.
  const std::regex expression(pattern.substr(slash + 1));
  auto nodes = start->GetComponentsInChildren<Transform>(Inactive::Include);
  // The list of children includes the start itself, which is removed here. regex_search accepts a
  // match anywhere in the name: "door" also finds "old_door_2", and only "^door$" asks for the
  // exact name.
  std::erase_if(nodes,
                [&](const auto& node) { return node == start || !std::regex_search(node->GetName(), expression); });
  return nodes;
}

int GetPlayerIDByFightable(Fighter character) {
  const auto puppet = Cast<Puppet>(character);
  // A puppet counts as its owner. If the owner is missing or is no player, the cast gives null and
  // the ID is 0.
  const auto player = Cast<Player>(puppet ? puppet->owner : character);
  return player ? player->playerID() : 0;
}

// The name is cast to Player first, so a character of another kind gives 0.
int GetPlayerID(std::string_view name) { return GetPlayerIDByFightable(Named<Player>(name)); }

std::string GetPlayerObjNameByID(int playerID) {
  const Ref<Player> player = RoomStatic::GetPlayer(playerID);
  return player ? player->GetName() : "";
}

// Reads a flag in the player's data. It concerns a Player marked as a monster, not a character of
// type Monster.
bool IsMonsterPlayer(Fighter character) {
  const auto player = Cast<Player>(character);
  return player && player->playerData.isMonster;
}

bool IsRobotPlayer(Fighter character) {
  const auto player = Cast<Player>(character);
  return player && player->playerData.isRobot;
}

bool IsPlayer(Fighter character) { return Cast<Player>(character) != nullptr; }
// Needs a Player with neither flag set. The first test matters, because the other two are also
// false for null and for characters that are no players.
bool IsRealPlayer(Fighter character) {
  return IsPlayer(character) && !IsMonsterPlayer(character) && !IsRobotPlayer(character);
}

// False for null, so it must not be read as proof that a living character exists.
bool IsDead(Fighter character) { return character && character->isDead; }
bool IsHeroDead(int slotIndex) { return BaseRoom::current && IsDead(BaseRoom::current->GetSelfPlayer(slotIndex)); }

bool IsBoss(Fighter character) {
  // Asks the object for the IMonster interface instead of casting the character, so any component
  // that implements it can answer.
  const auto monster = character ? character->GetComponent<IMonster>() : nullptr;
  return monster && monster->IsBoss();
}

ScriptTable GetPlayerLuaInfo(Ref<Player> player) { return player ? player->playerData.luaData : ScriptTable(); }

}  // namespace

SCRIPT_TABLE(CharacterHelper) {
  // GetPlayerLuaInfo is bound for an ID and for a player; the first form looks the player up and
  // then uses the second.
  type.Function("QueryTransforms", &QueryTransforms)
      .Function("QuerySceneTransforms", [](const std::string& pattern) { return QueryTransforms(nullptr, pattern); })
      .Function("GetPlayerID", &GetPlayerID)
      .Function("GetPlayerIDByFightable", &GetPlayerIDByFightable)
      .Function("GetPlayerObjNameByID", &GetPlayerObjNameByID)
      .Function("GetPlayerObjByID", [](int playerID) { return ObjectOf(RoomStatic::GetPlayer(playerID)); })
      .Function("GetPlayerByID", &RoomStatic::GetPlayer)
      .Function("GetPlayerByHeroID", &RoomStatic::GetPlayerByHeroID)
      .Function("GetSelfPlayerByHeroID", &RoomStatic::GetSelfPlayerByHeroID)
      .Function("GetFactionByMonsterSpawnInfo", [](const MonsterSpawnInfo* info) { return info ? info->faction : 0; })
      .Function("IsPlayer", &IsPlayer)
      .Function("IsMonsterPlayer", &IsMonsterPlayer)
      .Function("IsRobotPlayer", &IsRobotPlayer)
      .Function("IsRealPlayer", &IsRealPlayer)
      .Function("IsDead", &IsDead)
      .Function("IsHeroDead", &IsHeroDead)
      .Function("IsBoss", &IsBoss)
      .Function("GetMonsterHPRatio", [](Ref<Monster> monster) { return monster ? monster->GetHpRatio() : 0.0f; })
      .Function("GetPlayerLuaInfo", [](int playerID) { return GetPlayerLuaInfo(RoomStatic::GetPlayer(playerID)); })
      .Function("GetPlayerLuaInfo", &GetPlayerLuaInfo);
}

}  // namespace quillmoor::CharacterHelper
