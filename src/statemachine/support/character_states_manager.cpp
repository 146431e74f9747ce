#include "statemachine/support/character_states_manager.hpp"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "content/config/config_loader.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {
namespace {

/// Its keys are views into `stateNames`, which never forgets a name.
std::unordered_map<std::string_view, int> stateName2IndexMap;
std::unordered_map<int, std::string_view> index2StateNameMap;
std::deque<std::string> stateNames;

void AddState(std::string_view stateName, int index) {
  if (stateName2IndexMap.contains(stateName)) return;
  const std::string_view stored = stateNames.emplace_back(stateName);
  stateName2IndexMap[stored] = index;
  index2StateNameMap[index] = stored;
}

}  // namespace

ENGINE_TYPE(CharacterStatesManager, Component) {
  type.Field("stateGroupJsonData", &CharacterStatesManager::stateGroupJsonData);
}

void CharacterStatesManager::Created() {
  GetObject().KeepAcrossLoads();
  Instance = this;
  if (!stateGroupJsonData) return;

  const Value groups = ParseJson(stateGroupJsonData->Text());
  for (const Value& group : ElementsOf(groups["stateGroupItems"])) {
    auto& members = stateGroups_[group["stateGroupName"].ToString()] = {};
    for (const Value& item : ElementsOf(group["stateItems"])) members.push_back(item["stateName"].ToString());
  }
}

void CharacterStatesManager::LoadStatesSetConfig(std::string_view configName, Delegate<void()> loaded) {
  const Delegate<void(JsonObjectPtr)> merge = [loaded = std::move(loaded)](JsonObjectPtr table) {
    MergeStatesSet(table);
    if (loaded) loaded();
  };
  ConfigLoader::Instance().LoadJsonFile(std::string(configName), merge);
}

void CharacterStatesManager::MergeStatesSet(const Value& table) {
  for (const Value& state : ElementsOf(table["states"]))
    AddState(state["stateName"].ToString(), state["stateIndex"].ToInt());
}

void CharacterStatesManager::AddStateIndexMap(std::string_view stateName) {
  AddState(stateName, static_cast<int>(stateName2IndexMap.size()) + 1);
}

int CharacterStatesManager::GetStateIndexByName(std::string_view stateName) {
  if (const auto found = stateName2IndexMap.find(stateName); found != stateName2IndexMap.end()) return found->second;
  Log::Warning("[Network] invalid state name: {0}, db size:{1}", stateName, stateName2IndexMap.size());
  return -1;
}

std::string_view CharacterStatesManager::GetStateNameByIndex(int index) {
  if (const auto found = index2StateNameMap.find(index); found != index2StateNameMap.end()) return found->second;
  Log::Warning("[Network] invalid state index: {0}, db size:{1}", index, index2StateNameMap.size());
  return {};
}

bool CharacterStatesManager::IsStateInStateGroup(std::string_view stateName, std::string_view stateGroupName) const {
  const auto group = stateGroups_.find(stateGroupName);
  return group != stateGroups_.end() && std::ranges::count(group->second, stateName) > 0;
}

}  // namespace quillmoor
