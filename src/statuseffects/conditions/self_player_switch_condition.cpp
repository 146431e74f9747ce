/*
 * Remembers that a suitable hero switch has happened and holds from then on. The messenger calls
 * OnSwitched, which checks the effects of the hero that entered or left and sets a flag. Evaluate
 * reads the flag without clearing it, and only Init resets it, so one matching switch serves until
 * the logic starts again.
 */
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"

namespace quillmoor {

/// Holds on the local user's heroes, from a switch in which the hero that came, or went, had certain effects.
class SelfPlayerSwitchCondition : public FixedCondition {
 public:
  enum class CheckType { CheckEnteringOne, CheckLeavingOne };
  enum class BuffCheckType { Any, All };

  void Created() override {
    Messenger::AddListener(MessengerEvents::ON_SELF_PLAYER_SWICTHED2, this, &SelfPlayerSwitchCondition::OnSwitched);
  }

  // Mirrors Created with the same event, object and method, so that the subscription ends with the
  // component.
  void Destroyed() override {
    Messenger::RemoveListener(MessengerEvents::ON_SELF_PLAYER_SWICTHED2, this, &SelfPlayerSwitchCondition::OnSwitched);
  }

  CheckType checkType = CheckType::CheckEnteringOne;
  BuffCheckType buffCheckType = BuffCheckType::Any;
  std::vector<std::string> buffs;

 private:
  void Init(FightableCharacter&) override { triggered_ = false; }

  bool Evaluate(FightableCharacter& character, const ConditionArgs&) override {
    return triggered_ && RoomStatic::IsSelfPlayer(Ref(Cast<Player>(&character)));
  }

  // Once the flag is set, later switches are ignored and cannot take it back. A switch without the
  // watched hero changes nothing.
  void OnSwitched(Ref<Player> enteringOne, Ref<Player> leavingOne) {
    const Ref<Player> watched = checkType == CheckType::CheckEnteringOne ? enteringOne : leavingOne;
    if (triggered_ || !watched) return;
    const auto holds = [&](const std::string& name) { return watched->ContainsStatusEffect(name); };
    // With effects A and B listed and a hero who has only A, Any triggers and All does not. For an
    // empty list Any never triggers, while All accepts every watched hero.
    triggered_ =
        buffCheckType == BuffCheckType::Any ? std::ranges::any_of(buffs, holds) : std::ranges::all_of(buffs, holds);
  }

  bool triggered_ = false;
};
ENGINE_ENUM(SelfPlayerSwitchCondition::CheckType, CheckEnteringOne, CheckLeavingOne)
ENGINE_ENUM(SelfPlayerSwitchCondition::BuffCheckType, Any, All)

ENGINE_TYPE(SelfPlayerSwitchCondition, FixedCondition) {
  type.Field("checkType", &SelfPlayerSwitchCondition::checkType)
      .Field("buffCheckType", &SelfPlayerSwitchCondition::buffCheckType)
      .Field("buffs", &SelfPlayerSwitchCondition::buffs);
}

}  // namespace quillmoor
