#pragma once

#include <deque>
#include <optional>

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class Player;
struct SkillInitiativeData;

/// A hero's skill cooldowns and stored dodges. Times are seconds; one that a caller gives is cut to whole seconds.
class CooldownStatus {
 public:
  /// A skill with a hits requirement also needs a charge, which is earned by landing hits and not by waiting.
  struct SkillCooldownData {
    /// Ready at once, with one charge if it uses them.
    explicit SkillCooldownData(const SkillInitiativeData& data);

    void Reset(Ref<Player> player) { ResetCDTime(player); }
    void ResetCDTime(Ref<Player> player, std::optional<float> cooldownTime = std::nullopt);
    void ClearCDTime() { cdTime = 0.0f; }
    bool IsCastable() const { return skillID != 0 && cdTime <= 0.0f && (hitsRequirement <= 0 || storeTimes > 0); }
    void OnCast(Ref<Player> player, std::optional<float> cooldownTime = std::nullopt);
    void OnUpdate(Player& player, float deltaTime);
    /// An assist skill cools down only while its partner is alive.
    bool IsAvailable(Player& player) const;
    void IncreaseHitValue(int hitsIncValue);
    void SetSkillMaxTimes(int times);
    /// Back to the table's maximum, keeping at most one charge.
    void ResetSkillMaxTimes();

    int skillID = 0;
    int skillLevel = 0;
    float cdTime = 0.0f;  ///< What is left; it may end a little below 0.
    float maxCDTime = 0.0f;
    bool cdAdjustable = false;  ///< The player's cooldown bonus applies.
    float hitsValue = 0.0f;     ///< Towards the next charge.
    float maxHitsValue = 0.0f;  ///< The requirement after enhancements.
    int hitsRequirement = 0;
    int storeTimes = 0;
    int maxStoreTimes = 0;
    int spRequirement = 0;
    int spIncreasement = 0;
  };

  /// Dodges come back one at a time while the store is not full.
  struct DodgeCooldownData {
    DodgeCooldownData() = default;
    /// Empty until it is reset.
    explicit DodgeCooldownData(Player& owner);

    void Reset() { storeTimes = maxStoreTimes; }
    void ResetCDTime(std::optional<float> cooldownTime = std::nullopt);
    void SetMaxStoreTimes(int times) { maxStoreTimes = times; }
    void ResetMaxStoreTimes();
    bool IsCastable() const { return storeTimes > 0; }
    void OnCast(std::optional<float> cooldownTime = std::nullopt);
    /// Does nothing to a full store, but may overfill another.
    void RecoverTimes(float times);
    void OnUpdate(Player& owner, float deltaTime);

    float cdTime = 0.0f;  ///< Until the next dodge comes back.
    float maxCDTime = 0.0f;
    int storeTimes = 0;
    int maxStoreTimes = 0;
    Ref<Player> player;
  };

  void Init(Player& player);
  /// Starts a full cooldown of every skill, and fills the dodges.
  void Reset();
  void Update();

  /// Made when it is missing. Records stay where they are for as long as the player lives.
  SkillCooldownData& GetSkillCooldownData(const SkillInitiativeData& data);
  /// Adds a record without looking for an earlier one, which would still be the one in use.
  SkillCooldownData& SetupSkillCoolDownData(const SkillInitiativeData& data) { return skillDatas_.emplace_back(data); }
  DodgeCooldownData& GetDodgeCooldownData() { return dodgeData_; }

  void OnCastSkill(const SkillInitiativeData& data, std::optional<float> cooldownTime = std::nullopt);
  float GetCooldownTime(const SkillInitiativeData& data);
  bool IsDodgeSkill(int skillID) const {
    return skillID == dodgeID_ || skillID == dodgeBackID_ || skillID == dodgeFloorID_;
  }
  void ClearSkillCDTime(const SkillInitiativeData& data) { GetSkillCooldownData(data).ClearCDTime(); }

  void IncreaseHitValue(int hitsIncValue);
  /// Gives each charged skill that fraction of the hits that it needs.
  void IncreaseHitValueByBonus(float bonus);
  void RecoverDodge(float recoverTimes) { dodgeData_.RecoverTimes(recoverTimes); }

  void SetSkillMaxTimes(int times);
  void ResetSkillMaxTimes();
  void SetDodgeMaxTimes(int times) { dodgeData_.SetMaxStoreTimes(times); }
  void ResetDodgeMaxTimes() { dodgeData_.ResetMaxStoreTimes(); }

 private:
  std::deque<SkillCooldownData> skillDatas_;
  DodgeCooldownData dodgeData_;
  int dodgeID_ = 0;
  int dodgeBackID_ = 0;
  int dodgeFloorID_ = 0;
  Ref<Player> player_;
};

}  // namespace quillmoor
