#pragma once

#include <map>

#include "engine/assets/text_asset.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Numbers the state names for the network, and groups them by purpose. The numbers belong to the process and only
/// ever grow; the groups belong to the manager.
class CharacterStatesManager : public Component {
 public:
  static inline Ref<CharacterStatesManager> Instance;

  /// Merges the number table of that configuration file, and then calls back.
  static void LoadStatesSetConfig(std::string_view configName, Delegate<void()> loaded);
  /// Merges {"states": [{"stateName", "stateIndex"}]}. A name that is known already keeps its number.
  static void MergeStatesSet(const Value& table);
  /// Gives a new name the next number.
  static void AddStateIndexMap(std::string_view stateName);

  /// -1, with a warning, for an unknown name.
  static int GetStateIndexByName(std::string_view stateName);
  /// Empty, with a warning, for an unknown number.
  static std::string_view GetStateNameByIndex(int index);

  bool IsStateInStateGroup(std::string_view stateName, std::string_view stateGroupName) const;

  void Created() override;

  /// {"stateGroupItems": [{"stateGroupName", "stateItems": [{"stateName"}]}]}
  AssetRef<TextAsset> stateGroupJsonData;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> stateGroups_;
};

}  // namespace quillmoor
