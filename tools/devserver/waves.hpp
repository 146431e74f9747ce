#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::devserver {

/// What the game server answers for each room command; docs/devserver.md describes the file.
class Waves {
 public:
  Waves() = default;
  /// Throws `std::invalid_argument` for a document that is not a list of waves.
  explicit Waves(const Value& document);

  /// The body of "roomOnPreloadData": how many of each monster these commands spawn together.
  JsonObjectPtr PreloadData(const std::vector<int>& commandIDs) const;
  /// The body of "roomOnRoomCommand". `nextID` numbers the monsters and their rewards. An unknown command gives the
  /// type 0, which finishes its handler.
  JsonObjectPtr Command(int commandID, std::string_view handlerID, const std::function<int()>& nextID) const;

  float puppetHpBonus() const { return puppetHpBonus_; }

 private:
  struct Group {
    int count;
    std::vector<int> rewardIDs;
    JsonObject info;  ///< What each of its monsters has in common.
  };

  struct Wave {
    bool repeatable;
    bool passOnFinish;
    std::vector<Group> groups;
  };

  static Group ReadGroup(const Value& entry);
  static JsonObjectPtr MonsterInfo(const Group& group, const std::function<int()>& nextID);

  std::map<int, Wave> byCommand_;
  float puppetHpBonus_ = 0;
};

/// The elements of a JSON array of numbers; none gives no elements.
std::vector<int> IntsOf(const Value& array);

}  // namespace quillmoor::devserver
