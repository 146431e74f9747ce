/*
 * Parses a JSON document of waves once, at construction, into a table keyed by "commandID", and
 * from then on only reads that table to build JSON answers. Each monster entry becomes a group: a
 * count, reward IDs and a template object. PreloadData adds up the groups' counts, while Command
 * copies the template for each monster and stamps it with numbers drawn from the caller's
 * `nextID`.
 */
#include "devserver/waves.hpp"

#include "engine/core/log.hpp"

namespace quillmoor::devserver {
namespace {

constexpr int kNoCommand = 0;
constexpr int kSpawnMonsters = 1;
constexpr int kMonsterFaction = 3;

void Require(bool condition, const char* problem) {
  if (!condition) throw std::invalid_argument(problem);
}

}  // namespace

std::vector<int> IntsOf(const Value& array) {
  std::vector<int> ints;
  if (array.IsNone()) return ints;
  for (const Value& element : array.As<const JsonArray&>()) ints.push_back(element.ToInt());
  return ints;
}

Waves::Waves(const Value& document) : puppetHpBonus_(document["puppetHpBonus"].ToFloat()) {
  Require(document["waves"].IsArray(), "there is no list of \"waves\"");
  for (const Value& entry : document["waves"].As<const JsonArray&>()) {
    Require(entry["commandID"].IsNumber() && entry["monsters"].IsArray(),
            "a wave needs \"commandID\" and \"monsters\"");
    Wave wave{entry["repeatable"].ToBool(), entry["passOnFinish"].ToBool(), {}};
    for (const Value& group : entry["monsters"].As<const JsonArray&>()) wave.groups.push_back(ReadGroup(group));
    // `emplace` leaves an existing entry alone and returns false, so a repeated "commandID" throws
    // instead of silently losing a wave.
    Require(byCommand_.emplace(entry["commandID"].ToInt(), std::move(wave)).second, "two waves share a \"commandID\"");
  }
}

Waves::Group Waves::ReadGroup(const Value& entry) {
  Require(entry["monsterID"].IsNumber(), "a monster needs a \"monsterID\"");
  Group group{.count = entry["count"].IsNone() ? 1 : entry["count"].ToInt(),
              .rewardIDs = IntsOf(entry["rewards"]),
              .info = {{"level", 1}, {"strategyLevel", 1}, {"faction", kMonsterFaction}}};
  // Runs after the defaults are set, so an entry's own "level" of 7 replaces the 1. Keys not known
  // here pass through to the monster's info unchanged.
  for (const auto& [key, value] : entry.As<const JsonObject&>()) {
    if (key != "count" && key != "rewards") group.info.Set(key, value);
  }
  return group;
}

JsonObjectPtr Waves::PreloadData(const std::vector<int>& commandIDs) const {
  // Sums across groups and waves: groups of 2 and 3 with one "monsterID" give a single count of 5.
  // A command listed twice counts twice, and an unknown one adds nothing.
  std::map<int, int> counts;
  for (const int commandID : commandIDs) {
    const auto wave = byCommand_.find(commandID);
    if (wave == byCommand_.end()) continue;
    for (const Group& group : wave->second.groups) counts[group.info.Get("monsterID").ToInt()] += group.count;
  }

  const auto infos = NewJsonArray();
  for (const auto& [monsterID, count] : counts)
    infos->push_back(NewJsonObject({{"monsterID", monsterID}, {"count", count}}));
  return NewJsonObject({{"preloadMonsterInfos", infos}});
}

JsonObjectPtr Waves::Command(int commandID, std::string_view handlerID, const std::function<int()>& nextID) const {
  const auto found = byCommand_.find(commandID);
  if (found == byCommand_.end()) {
    Log::Warning("No wave for the command {0} of {1}", commandID, handlerID);
    return NewJsonObject({{"handlerID", handlerID}, {"commandType", kNoCommand}});
  }

  const Wave& wave = found->second;
  const auto monsters = NewJsonArray();
  for (const Group& group : wave.groups) {
    for (int i = 0; i < group.count; ++i) monsters->push_back(MonsterInfo(group, nextID));
  }
  return NewJsonObject({{"handlerID", handlerID},
                        {"commandType", kSpawnMonsters},
                        {"repeatable", int{wave.repeatable}},
                        {"passOnFinish", int{wave.passOnFinish}},
                        {"monsterData", NewJsonObject({{"monsterInfos", monsters}})}});
}

JsonObjectPtr Waves::MonsterInfo(const Group& group, const std::function<int()>& nextID) {
  // A copy, because the group serves all its monsters and later calls too.
  auto info = std::make_shared<JsonObject>(group.info);
  // Monsters and rewards share one sequence: if `nextID` counts up from 10, a monster with two
  // rewards takes 10, then 11 and 12 for them.
  info->Set("networkID", nextID());

  const auto rewards = NewJsonArray();
  for (const int rewardID : group.rewardIDs) {
    rewards->push_back(NewJsonObject({{"rewardID", rewardID}, {"rewardGuid", nextID()}}));
  }
  info->Set("rewardData", NewJsonObject({{"rewardItemInfos", rewards}}));
  return info;
}

}  // namespace quillmoor::devserver
