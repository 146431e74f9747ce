/*
 * Chooses a visual effect by the target's effect class and plays it through the effect manager, on
 * the target's own object.
 */
#include "statuseffects/actions/add_fx_action.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "render/effects/fx_manager.hpp"
#include "statuseffects/selection.hpp"

namespace quillmoor {

ENGINE_RECORD(AddFXAction::ClassifiedFX) {
  type.Field("fxClass", &AddFXAction::ClassifiedFX::fxClass).Field("fx", &AddFXAction::ClassifiedFX::fx);
}

ENGINE_TYPE(AddFXAction, LogicActionBase) {
  type.Field("ignoreFXScale", &AddFXAction::ignoreFXScale)
      .Field("fx", &AddFXAction::fx)
      .Field("classifiedFXs", &AddFXAction::classifiedFXs);
}

void AddFXAction::Execute(FightableCharacter& character, const ActionArgs&) {
  // `fx` is handed over as the choice for a class without an entry of its own.
  const BaseFX& chosen = FXOfClass(classifiedFXs, character.fxClass, fx);
  // An action with no usable effect configured plays nothing.
  if (chosen.IsValid()) FXManager::Instance().Play(chosen.ExportFXInfo(character.GetObject(), ignoreFXScale));
}

}  // namespace quillmoor
