// The logics that change a hero's stored skills and dodges. On other characters they do nothing.

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

class HeroLogic : public CharacterBaseLogic {
 public:
  void OnStart() final {
    if (const auto player = Cast<Player>(character_)) Apply(*player);
  }

  bool OnUpdate() final { return true; }

  void OnFinish() final {
    if (const auto player = Cast<Player>(character_)) Revert(*player);
  }

 private:
  virtual void Apply(Player& player) = 0;
  virtual void Revert(Player& player) = 0;
};

ENGINE_TYPE(HeroLogic, CharacterBaseLogic) {}

/// Skills that are charged by hits always have a charge.
class FreeSkillLogic : public HeroLogic {
  void Apply(Player& player) override { player.SetSkillFree(true); }
  void Revert(Player& player) override { player.SetSkillFree(false); }
};

ENGINE_TYPE(FreeSkillLogic, HeroLogic) {}

class ChangeSkillMaxTimesLogic : public HeroLogic {
 public:
  int skillTimes = 1;  ///< Only a row's count is ever applied.

 private:
  void Apply(Player& player) override {
    if (!effectData()) return;
    skillTimes = effectData()->skillTimes;
    player.cooldown->SetSkillMaxTimes(skillTimes);
  }

  void Revert(Player& player) override { player.cooldown->ResetSkillMaxTimes(); }
};

ENGINE_TYPE(ChangeSkillMaxTimesLogic, HeroLogic) { type.Field("skillTimes", &ChangeSkillMaxTimesLogic::skillTimes); }

class ChangeDodgeMaxTimesLogic : public HeroLogic {
 public:
  int dodgeTimes = 1;  ///< Only a row's count is ever applied.

 private:
  void Apply(Player& player) override {
    if (!effectData()) return;
    dodgeTimes = effectData()->dodgeTimes;
    player.cooldown->SetDodgeMaxTimes(dodgeTimes);
  }

  void Revert(Player& player) override { player.cooldown->ResetDodgeMaxTimes(); }
};

ENGINE_TYPE(ChangeDodgeMaxTimesLogic, HeroLogic) { type.Field("dodgeTimes", &ChangeDodgeMaxTimesLogic::dodgeTimes); }

}  // namespace quillmoor
