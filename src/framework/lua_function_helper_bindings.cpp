/*
 * Publishes the slots of `LuaFunctionHelper` to the scripts as fields. Control runs from native
 * code to script through them: a script assigns a function to a field, and native callers later
 * find it in the static delegate of that name. Nothing is called or checked here; this only ties
 * names to slots. The scene object header is included because the helper's own header merely
 * declares that class, which some slots take as an argument.
 */
#include "engine/scene/scene_object.hpp"
#include "engine/script/binding.hpp"
#include "framework/lua_function_helper.hpp"

namespace quillmoor {

// `EmptyAll` is left out of the table, so scripts can replace slots one by one but are not given
// the sweep that clears them.
SCRIPT_TABLE(LuaFunctionHelper) {
  using Slots = LuaFunctionHelper;
  // The strings are the names that scripts use, and nothing ties them to the C++ identifiers.
  // Renaming a member leaves the script name as it was, while changing a string breaks the scripts
  // that assign to it. A slot missing from this list cannot be filled from a script through this
  // table.
  type.Field("Logout", &Slots::Logout)
      .Field("GetSelfPlayerID", &Slots::GetSelfPlayerID)
      .Field("GetSkillLevel", &Slots::GetSkillLevel)
      .Field("GetEquippedSkillCount", &Slots::GetEquippedSkillCount)
      .Field("GetEquippedSkillInfo", &Slots::GetEquippedSkillInfo)
      .Field("GetEquippedSkillSlotIndex", &Slots::GetEquippedSkillSlotIndex)
      .Field("GetPassiveSkillsInfo", &Slots::GetPassiveSkillsInfo)
      .Field("GetMaxSPRequirementOfEquippedSkills", &Slots::GetMaxSPRequirementOfEquippedSkills)
      .Field("UpdatePlayerCommonSkillInfos", &Slots::UpdatePlayerCommonSkillInfos)
      .Field("ContainInventoryItem", &Slots::ContainInventoryItem)
      .Field("SetupCustomizationByCharacter", &Slots::SetupCustomizationByCharacter)
      .Field("GetCurrHeroBuffLevel", &Slots::GetCurrHeroBuffLevel)
      .Field("GetWeaponAIOption", &Slots::GetWeaponAIOption)
      .Field("CreateLocalRobot", &Slots::CreateLocalRobot)
      .Field("GetHeroWinCameraAnimationName", &Slots::GetHeroWinCameraAnimationName)
      .Field("GetHeroPuppetPrefab", &Slots::GetHeroPuppetPrefab)
      .Field("GetFormattedLevel", &Slots::GetFormattedLevel)
      .Field("GetColoredItemName", &Slots::GetColoredItemName)
      .Field("ShowMessage", &Slots::ShowMessage)
      .Field("OpenRuleUI", &Slots::OpenRuleUI)
      .Field("CloseUI", &Slots::CloseUI)
      .Field("OpenGameTipUI", &Slots::OpenGameTipUI)
      .Field("CloseGameTipUI", &Slots::CloseGameTipUI)
      .Field("OpenMonsterTipUI", &Slots::OpenMonsterTipUI)
      .Field("CloseMonsterTipUI", &Slots::CloseMonsterTipUI)
      .Field("OpenTaskAimUI", &Slots::OpenTaskAimUI)
      .Field("GetLoadedUIObjects", &Slots::GetLoadedUIObjects)
      .Field("FadeInBlackScreen", &Slots::FadeInBlackScreen)
      .Field("FadeOutBlackScreen", &Slots::FadeOutBlackScreen)
      .Field("UpdateDebugInfoPanel", &Slots::UpdateDebugInfoPanel)
      .Field("TotalBossValueChanged", &Slots::TotalBossValueChanged)
      .Field("EnableBattleUIs", &Slots::EnableBattleUIs)
      .Field("CheatToEnableBattleUIs", &Slots::CheatToEnableBattleUIs)
      .Field("SetPlayerComboCount", &Slots::SetPlayerComboCount)
      .Field("CheckHomeSeachToNpc", &Slots::CheckHomeSeachToNpc)
      .Field("CloseInteraction", &Slots::CloseInteraction)
      .Field("ShowInteractionDialogue", &Slots::ShowInteractionDialogue)
      .Field("ShowInteractionTip", &Slots::ShowInteractionTip)
      .Field("ShowInteractionCustom", &Slots::ShowInteractionCustom)
      .Field("NextDialogue", &Slots::NextDialogue);
}

}  // namespace quillmoor
