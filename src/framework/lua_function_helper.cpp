/*
 * Clears the script slots in one sweep, so that code running afterwards finds none assigned.
 */
#include "framework/lua_function_helper.hpp"

namespace quillmoor {

void LuaFunctionHelper::EmptyAll() {
  // The slots have different delegate types, so they cannot go into one array. The generic lambda
  // takes them as a pack and assigns null to each in turn.
  const auto empty = [](auto&... slots) { ((slots = nullptr), ...); };
  // A slot added to the struct must be added here too, or its function survives into the next
  // test.
  empty(Logout, GetSelfPlayerID, GetSkillLevel, GetEquippedSkillCount, GetEquippedSkillInfo, GetEquippedSkillSlotIndex,
        GetPassiveSkillsInfo, GetMaxSPRequirementOfEquippedSkills, UpdatePlayerCommonSkillInfos, ContainInventoryItem,
        SetupCustomizationByCharacter, GetCurrHeroBuffLevel, GetWeaponAIOption, CreateLocalRobot,
        GetHeroWinCameraAnimationName, GetHeroPuppetPrefab, GetFormattedLevel, GetColoredItemName, ShowMessage,
        OpenRuleUI, CloseUI, OpenGameTipUI, CloseGameTipUI, OpenMonsterTipUI, CloseMonsterTipUI, OpenTaskAimUI,
        GetLoadedUIObjects, FadeInBlackScreen, FadeOutBlackScreen, UpdateDebugInfoPanel, TotalBossValueChanged,
        EnableBattleUIs, CheatToEnableBattleUIs, SetPlayerComboCount, CheckHomeSeachToNpc, CloseInteraction,
        ShowInteractionDialogue, ShowInteractionTip, ShowInteractionCustom, NextDialogue);
}

}  // namespace quillmoor
