#pragma once

#include <string>
#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SceneObject;
}

namespace quillmoor {

/// The slots through which the game asks its scripts for what only they know or show. A slot is empty until the scripts
/// assign a function to it, and each caller decides what an empty one means:
///
///     if (const auto ask = LuaFunctionHelper::GetCurrHeroBuffLevel) level = ask(playerID, playerInfo).ToInt();
///
/// A restart empties nothing: until the new scripts assign it, a slot gives the neutral value.
struct LuaFunctionHelper {
  /// Empties every slot, as they are when the process starts. For tests, which each begin as a new process would.
  static void EmptyAll();

  // The player.
  static inline Delegate<void()> Logout;
  static inline Delegate<Value()> GetSelfPlayerID;

  // A hero's skills.
  static inline Delegate<Value(int skillID, int heroID, ScriptTable playerInfo)> GetSkillLevel;
  static inline Delegate<Value(int heroID, ScriptTable playerInfo)> GetEquippedSkillCount;
  static inline Delegate<Value(int slotIndex, int heroID, ScriptTable playerInfo)> GetEquippedSkillInfo;
  static inline Delegate<Value(int skillID, int heroID, ScriptTable playerInfo)> GetEquippedSkillSlotIndex;
  static inline Delegate<Value(int heroID, ScriptTable playerInfo)> GetPassiveSkillsInfo;
  static inline Delegate<Value(int heroID, ScriptTable playerInfo)> GetMaxSPRequirementOfEquippedSkills;
  static inline Delegate<void(int battleHeroID, int assHeroID1, int assHeroID2, ScriptTable playerInfo)>
      UpdatePlayerCommonSkillInfos;

  // Heroes, items and robots.
  static inline Delegate<Value(int itemID)> ContainInventoryItem;
  static inline Delegate<void(Ref<SceneObject> character, ScriptTable characterInfo)> SetupCustomizationByCharacter;
  static inline Delegate<Value(int playerID, ScriptTable playerInfo)> GetCurrHeroBuffLevel;
  static inline Delegate<ScriptTable(int careerID, int weaponType)> GetWeaponAIOption;
  static inline Delegate<void(int robotID, Delegate<void(Ref<SceneObject>)> callback)> CreateLocalRobot;
  static inline Delegate<Value(ScriptTable playerInfo)> GetHeroWinCameraAnimationName;
  static inline Delegate<std::string(int heroID, ScriptTable playerInfo)> GetHeroPuppetPrefab;

  // Texts.
  static inline Delegate<std::string(int level)> GetFormattedLevel;
  static inline Delegate<std::string(int itemID)> GetColoredItemName;
  static inline Delegate<void(std::string_view msg)> ShowMessage;

  // Screens. The scripts call a continuation once, when their screen or fade is done.
  static inline Delegate<void(std::string_view ruleID)> OpenRuleUI;
  static inline Delegate<void(std::string_view uiName)> CloseUI;
  static inline Delegate<void(std::string_view locID, float duration, Delegate<void()> callback)> OpenGameTipUI;
  static inline Delegate<void()> CloseGameTipUI;
  static inline Delegate<void(int monsterID, float duration, Delegate<void()> callback)> OpenMonsterTipUI;
  static inline Delegate<void()> CloseMonsterTipUI;
  static inline Delegate<void(std::string_view locID, float duration)> OpenTaskAimUI;
  static inline Delegate<Value()> GetLoadedUIObjects;
  static inline Delegate<void(Delegate<void()> onFinished)> FadeInBlackScreen;
  static inline Delegate<void(Delegate<void()> onFinished)> FadeOutBlackScreen;
  static inline Delegate<void()> UpdateDebugInfoPanel;

  // The battle panel.
  static inline Delegate<void(int total)> TotalBossValueChanged;
  static inline Delegate<void(bool enabled)> EnableBattleUIs;
  static inline Delegate<void(bool enabled)> CheatToEnableBattleUIs;
  static inline Delegate<void(int counts)> SetPlayerComboCount;

  // Talking to the world.
  static inline Delegate<bool(std::string_view enableUIName, std::string_view npcName)> CheckHomeSeachToNpc;
  static inline Delegate<void()> CloseInteraction;
  static inline Delegate<void(std::string_view dialogueID, Delegate<void()> triggered)> ShowInteractionDialogue;
  static inline Delegate<void(std::string_view tipID, bool blocked, Delegate<void()> triggered)> ShowInteractionTip;
  static inline Delegate<void(Delegate<void()> triggered)> ShowInteractionCustom;
  static inline Delegate<void()> NextDialogue;
};

}  // namespace quillmoor
