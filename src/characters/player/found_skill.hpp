#pragma once

#include "characters/player/skill_lookups.hpp"

namespace quillmoor {

/// The result of one skill lookup, for use as a local. It borrows the record of an earlier one, so it allocates nothing
/// and is still safe from the lookups that its user's callees make.
///
///     if (const auto skill = FoundSkill::OfState(stateName, hero)) Use(skill->level);
class FoundSkill {
 public:
  static FoundSkill OfState(std::string_view stateName, Ref<Player> player);
  static FoundSkill InSlot(int slotIndex, Ref<Player> player);
  static FoundSkill WithID(int skillID, int level, Ref<Player> player);

  FoundSkill(FoundSkill&&) = default;
  ~FoundSkill();

  explicit operator bool() const { return found_; }
  const SkillInitiativeData& operator*() const { return *data_; }
  const SkillInitiativeData* operator->() const { return data_.get(); }

 private:
  FoundSkill();

  std::unique_ptr<SkillInitiativeData> data_;
  bool found_ = false;
};

}  // namespace quillmoor
