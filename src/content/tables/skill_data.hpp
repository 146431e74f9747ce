#pragma once

#include <string>
#include <vector>

#include "content/tables/status_effect_data.hpp"
#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/combat/attack_kinds.hpp"
#include "foundation/vocabulary/combat/skill_detail.hpp"

namespace quillmoor {

/// What a skill is, at any level.
struct SkillBasicData {
  void From(const ScriptTable& table);

  int skillID = 0;
  std::string stateName;         ///< The state that performs the skill.
  std::string premiseStateName;  ///< Only monster players read it.
  int skillMask = 0;             ///< A skill trigger with a mask lets the skill through when the two share a bit.
  AttackType attackType = AttackType::PhysicalAttack;
  AttackSkillType attackSkillType = AttackSkillType::MeleeSkill;
  bool forceCast = false;  ///< The cast ignores the trigger's frame windows.
  bool cdAdjustable = false;
  std::vector<std::string> dialogueTexts;  ///< The caster says one of them, picked at random.
  std::vector<AudioInfo> extraAudioInfos;
};

/// What the hits of a skill do; the columns that heroes' and monsters' skills have in common.
/// The number lists go by hit index, and their last element serves all later hits.
struct SkillHitData {
  void From(const ScriptTable& table);

  std::vector<float> tpDamages;
  std::vector<float> buffDamages;
  std::vector<float> efficiencies;
  std::vector<int> effectIDs;
  std::vector<float> projectileBuffDamages;
  std::vector<float> projectileTPDamages;
  std::vector<float> projectileEfficiencies;
  std::vector<int> projectileEffectIDs;

  std::vector<StatusEffectInfo> statusEffects;
  std::vector<StatusEffectBonusEffect> statusEffectBonusEffects;         ///< While the attacker carries the effect.
  std::vector<StatusEffectBonusEffect> statusEffectAgainstBonusEffects;  ///< Against a target that carries it.
  AttackBoxBuffInfo attackBoxBuffInfo;
};

/// An active skill at one level. Battle code keeps a record of its own, which lookups refill and correct.
struct SkillInitiativeData : SkillHitData {
  /// Also takes the state name, the mask and two flags from the basic table, which must have been filled before.
  void From(const ScriptTable& table);
  /// Reuses this record's storage.
  void CopyFrom(const SkillInitiativeData& other) { *this = other; }
  bool IsValid() const { return skillID != 0; }

  int skillID = 0;
  int level = 0;

  // A requirement is what a cast needs; an increasement is what the attacker gains with each hit.
  int spRequirement = 0;
  int spIncreasement = 0;
  int furyRequirement = 0;
  int furyIncreasement = 0;
  int hitsRequirement = 0;  ///< Hit value that charges one use; 0 for no charging.
  int hitsIncreasement = 0;

  int maxStoreTimes = 0;
  float cdTime = 0.0f;  ///< Seconds.
  float cdTimeForMonsterPlayer = 0.0f;
  float critRatio = 0.0f;
  int spRecOnTarDead = 0;
  std::vector<int> forbiddenStages;         ///< Where a monster player may not use the skill.
  std::vector<std::string> chainBuffNames;  ///< Status effects that make an opponent a chain target of an assist skill.
  std::vector<int> puppetIDs;

  std::string stateName;
  int skillMask = 0;
  bool forceCast = false;
  bool cdAdjustable = false;

  bool addFuryImmediately = false;  ///< The fury comes once, when the attack starts.
  bool autoLockTarget = false;      ///< A monster player turns to its target.
};

struct SkillPassiveData {
  struct EffectInfo {
    bool operator==(const EffectInfo&) const = default;

    std::string effectName;
    int level = 0;
  };

  void From(const ScriptTable& table);

  int skillID = 0;
  int level = 0;
  int guardianPetID = 0;  ///< The pet that the skill brings; 0 for none.
  std::vector<EffectInfo> statusEffects;
};

/// When the AI chooses a skill.
struct SkillAIData {
  struct DistanceInfo {
    bool operator==(const DistanceInfo&) const = default;

    float min = 0.0f;
    float max = 0.0f;
  };

  void From(const ScriptTable& table);

  int skillID = 0;
  int priority = 0;     ///< Only the castable skills of the highest priority compete,
  float weight = 0.0f;  ///< in a random pick by this weight.
  SkillShapType shapType = SkillShapType::Front;
  bool needTarget = false;
  bool checkHP = false;
  float hpLessThan = 0.0f;           ///< Fraction of the maximum.
  std::vector<std::string> noBuffs;  ///< Not chosen while the caster has one of these.
  std::vector<DistanceInfo> distanceByStrategyLevels;
};

/// The scripts' correction of one player's skill.
struct SkillModeData {
  void From(const ScriptTable& table);

  float projectileEfficiencyBonus = 0.0f;
  float efficiencyBonus = 0.0f;
  float spRequirementBonus = 0.0f;
  std::vector<int> effectIDs;
  std::vector<int> projectileEffectIDs;
};

}  // namespace quillmoor
