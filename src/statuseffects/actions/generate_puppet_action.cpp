/*
 * Builds one room request out of all configured puppets, together with two callables that give the
 * lock target and the transform for each puppet. `Init` first takes the puppet ids from the
 * effect's row, if it has one. `Execute` runs once for the event, so the request and the icon
 * after it are also made once.
 */
#include "characters/fighter/fightable_character.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/projectiles/attack_spawns.hpp"
#include "statuseffects/actions/logic_action_base.hpp"
#include "ui/hud/texts/hp_change_args.hpp"

namespace quillmoor {

/// Asks the room for puppets that belong to the bearer. After an event without another character they lock no target.
class GeneratePuppetAction : public LogicActionBase {
 public:
  std::vector<PuppetInfo> puppets;  ///< A row replaces the ids, with 0 beyond the end of its list.

 private:
  bool needTarget() const override { return false; }

  void Init(FightableCharacter&) override {
    const StatusEffectData* row = effectData();
    if (!row) return;
    for (std::size_t i = 0; i < puppets.size(); ++i)
      puppets[i].puppetID = i < row->puppetIDs.size() ? row->puppetIDs[i] : 0;
  }

  void Execute(FightableCharacter& self, Ref<FightableCharacter> target, const ActionArgs&) override {
    // Gives 0, for no target, unless the puppet wants a lock and the event has another character.
    const auto lockTarget = [target](const PuppetInfo& info) {
      return info.lockAttackTarget && target ? target->networkID() : 0;
    };
    // Captures by value, so the callable does not depend on the locals of `Execute`. Puppets are
    // placed relative to the other character if there is one, else relative to the bearer.
    const auto place = [owner = Ref(&self), target](const PuppetInfo& info) {
      const Vector3 basePosition = (target ? target : owner)->GetTransform().GetPosition();
      return AttackSpawns::PuppetTransformCalculator(*owner, target, basePosition, info);
    };

    ScratchList<const PuppetInfo*> infos;
    for (const PuppetInfo& info : puppets) infos.push_back(&info);
    RoomStatic::RequestPuppets(infos, self, lockTarget, place, effectLevel());
    ShowIcon(self);
  }

  void ShowIcon(FightableCharacter& self) const {
    // The icon needs display data for the effect that is also marked as visible on the HUD.
    const auto show = StatusEffectDataManager::GetStatusEffectShowData(statusEffect_->name);
    if (show && show->visOnHud)
      self.GetOwner()->BroadcasHPFloatingText(HPChangeArgs::Make(show->hudIcon, show->hudFontSize));
  }
};

ENGINE_TYPE(GeneratePuppetAction, LogicActionBase) { type.Field("puppets", &GeneratePuppetAction::puppets); }

}  // namespace quillmoor
