#pragma once

#include <optional>

#include "characters/fighter/fight_context.hpp"

namespace quillmoor {

enum class BattleEventFlag;

struct CharacterBattleAttrRecordData {
  void Reset() { *this = {}; }

  double totalDamage = 0.0;
  double totalActualDamage = 0.0;  ///< The HP that was lost.
};

/// Adds up the damage that a character takes while a status effect lasts.
class CharacterBattleAttrRecorder : public Tracked {
 public:
  enum class AttackTypeFlag { PhysicAttack = 1, SkillAttack = 2, FuryAttack = 4, AssistAttack = 8 };

  /// Which hits count. An empty set lets all pass.
  struct RecordCondition {
    void Reset(bool makerOnly, AttackTypeFlag types, PropertyFlag properties) {
      *this = {makerOnly, types, properties};
    }

    bool buffMakerOnly = false;
    AttackTypeFlag attackType = {};  ///< A puppet's assist skill passes any set.
    PropertyFlag attackerProperty = {};
  };

  /// Starts from zero. Of the events, only `OnDamaged` is recorded.
  void StartRecord(Ref<FightableCharacter> character, Ref<FightableCharacter> buffMaker, BattleEventFlag flag,
                   std::optional<RecordCondition> condition = std::nullopt);
  void StopRecord();
  bool isRecording() const { return isRecording_; }
  bool IsListening(BattleEventFlag flag) const;
  static AttackTypeFlag ToAttackTypeFlag(AttackType type);

  CharacterBattleAttrRecordData record;  ///< Stays readable until the next start.

 private:
  void OnDamaged(const FightContext& context);
  bool Passes(const RecordCondition& condition, const FightContext& context) const;

  bool isRecording_ = false;
  Ref<FightableCharacter> character_;
  Ref<FightableCharacter> buffMaker_;
  BattleEventFlag listeningBattleEvents_ = {};
  std::optional<RecordCondition> recordCondition_;
};
ENGINE_ENUM(CharacterBattleAttrRecorder::AttackTypeFlag, PhysicAttack, SkillAttack, FuryAttack, AssistAttack)
ENGINE_FLAGS(CharacterBattleAttrRecorder::AttackTypeFlag)

}  // namespace quillmoor
