// The actions that take a target's effects away, or hold them back.

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "statuseffects/actions/logic_action_base.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"
#include "statuseffects/selection.hpp"
#include "statuseffects/status_controller.hpp"

namespace quillmoor {

// Each removal goes by name through the character that the base class selected, so one run can
// strip several characters. Only the mode decides whether the list of names matters:
// `RemoveAllDebuffs` never reads it.
class RemoveBuffAction : public LogicActionBase {
 public:
  enum class Mode { RemoveSpecifiedBuffs, RemoveAllDebuffs, RemoveOneOfSpecifiedBuffs };

  Mode mode = Mode::RemoveSpecifiedBuffs;
  std::vector<std::string> buffNames;

 private:
  void Execute(FightableCharacter& character, const ActionArgs&) override {
    switch (mode) {
      case Mode::RemoveSpecifiedBuffs:
        for (const std::string& name : buffNames) character.RemoveStatusEffect(name);
        return;
      case Mode::RemoveAllDebuffs: return character.RemoveAllDebuffs();
      case Mode::RemoveOneOfSpecifiedBuffs: return RemoveOne(character);
    }
  }

  // Keeps only the names that the character bears before drawing, so that the draw does not fall
  // on an effect that is not there. With A, B and C listed and only A and C borne, the choice is
  // between A and C. The views point into `buffNames`, which must stay unchanged until the loop
  // ends.
  void RemoveOne(FightableCharacter& character) const {
    ScratchList<std::string_view> ownedBuffs;
    for (const std::string& name : buffNames) {
      if (character.ContainsStatusEffect(name)) ownedBuffs.push_back(name);
    }
    for (const std::string_view name : AllOrRandomOne(ownedBuffs, false)) character.RemoveStatusEffect(name);
  }
};
ENGINE_ENUM(RemoveBuffAction::Mode, RemoveSpecifiedBuffs, RemoveAllDebuffs, RemoveOneOfSpecifiedBuffs)

ENGINE_TYPE(RemoveBuffAction, LogicActionBase) {
  type.Field("mode", &RemoveBuffAction::mode).Field("buffNames", &RemoveBuffAction::buffNames);
}

/// Takes stacks off accumulating effects, the shortest first. An effect that has too few is removed.
class BuffDeclineAction : public LogicActionBase {
 public:
  /// `All` takes `declineCount` stacks from each effect; `Random` takes so many in all.
  enum class DeclineMode { All, Random };

  DeclineMode declineMode = DeclineMode::All;
  bool dontRemoveBuff = false;  ///< Always leaves the last stack.
  std::vector<std::string> buffNames;
  bool clearAll = false;  ///< In `All` mode, removes the effects outright.
  // In `All` mode this is also the threshold for removal; in `Random` mode it is the number of
  // draws.
  int declineCount = 1;

 private:
  using Effects = ScratchList<Ref<StatusEffect>>;

  void Execute(FightableCharacter& character, const ActionArgs&) override {
    if (!character.statusController) return;
    if (declineMode == DeclineMode::All) {
      DeclineEach(*character.statusController);
    } else {
      DeclineAtRandom(*character.statusController);
    }
  }

  // `accumulatedTimes` counts the stacks beyond the first. With a `declineCount` of 2, an effect
  // at 2 declines twice and stays with its last stack, while an effect at 1 is removed.
  void DeclineEach(StatusController& controller) const {
    Effects candidates;
    FindCandidates(controller, candidates);
    for (const Ref<StatusEffect>& effect : candidates) {
      // `dontRemoveBuff` outranks `clearAll`: with both set, effects only lose stacks, at most
      // `declineCount` each.
      if (!dontRemoveBuff && (clearAll || effect->accumulatedTimes() < declineCount)) {
        controller.RemoveStatus(effect->name);
      } else {
        // The limit matters when `dontRemoveBuff` is set: an effect at 1 with a `declineCount` of
        // 3 declines once, not three times.
        Decline(*effect, std::min(effect->accumulatedTimes(), declineCount));
      }
    }
  }

  // Each draw costs one effect one stack, and the same effect may be drawn again. An effect that
  // is already on its last stack is removed instead. `clearAll` has no part here.
  void DeclineAtRandom(StatusController& controller) const {
    for (int i = 0; i < declineCount; ++i) {
      Effects candidates;
      // Gathered anew for each draw, because the draw before may have removed an effect or brought
      // it to its last stack. With `dontRemoveBuff`, a single effect at 1 is a candidate for the
      // first draw but not for the second, which ends the loop.
      FindCandidates(controller, candidates);
      const Ref<StatusEffect> effect = CommonExtern::Sample(candidates);
      if (!effect) return;
      if (effect->accumulatedTimes() > 0) {
        Decline(*effect, 1);
      } else {
        controller.RemoveStatus(effect->name);
      }
    }
  }

  // Passes over names that the controller does not have and effects that do not accumulate. The
  // availability test must come first, since the effect is used without a null check.
  void FindCandidates(const StatusController& controller, Effects& candidates) const {
    for (const std::string& name : buffNames) {
      if (!controller.IsStatusAvailable(name)) continue;
      const Ref<StatusEffect> effect = controller.GetStatusEffect(name);
      if (effect->duplicateDealType != DuplicateDealType::Accumulate) continue;
      // Leaving out effects on their last stack is what keeps `DeclineAtRandom` from removing one
      // when `dontRemoveBuff` is set.
      if (!dontRemoveBuff || effect->accumulatedTimes() > 0) candidates.push_back(effect);
    }
  }

  static void Decline(StatusEffect& effect, int stacks) {
    for (int i = 0; i < stacks; ++i) {
      // The shortest stack is looked up again on each pass, because the one found before has just
      // been taken off.
      if (const auto stack = effect.GetMinDurationInnerData()) effect.DeclineAccumulation(stack);
    }
  }
};
ENGINE_ENUM(BuffDeclineAction::DeclineMode, All, Random)

ENGINE_TYPE(BuffDeclineAction, LogicActionBase) {
  type.Field("declineMode", &BuffDeclineAction::declineMode)
      .Field("dontRemoveBuff", &BuffDeclineAction::dontRemoveBuff)
      .Field("buffNames", &BuffDeclineAction::buffNames)
      .Field("clearAll", &BuffDeclineAction::clearAll)
      .Field("declineCount", &BuffDeclineAction::declineCount);
}

/// Makes the logics of the named effects wait a full cooldown from now.
class ResetBuffCDAction : public LogicActionBase {
 public:
  std::vector<std::string> buffNames;

 private:
  void Execute(FightableCharacter& character, const ActionArgs&) override {
    for (const std::string& name : buffNames) {
      const Ref<StatusEffect> effect = character.GetStatusEffect(name);
      if (!effect) continue;
      for (const Ref<BaseSubLogic>& logic : effect->subLogics) {
        // Only logics built on a cooldown can be reset; the effect's other logics are left as they
        // are.
        if (const auto cooling = Cast<CharacterCooldownLogic>(logic)) cooling->ResetCooldown();
      }
    }
  }
};

ENGINE_TYPE(ResetBuffCDAction, LogicActionBase) { type.Field("buffNames", &ResetBuffCDAction::buffNames); }

}  // namespace quillmoor
