#pragma once

/// The well-known event names of the Messenger, each with the arguments that its senders and listeners agree on.
/// Scripts use the texts, so they are binding even where they differ from the name of the constant.
namespace quillmoor::MessengerEvents {

// Settings. None of them has arguments.
inline constexpr char ON_APPLY_MUSIC[] = "OnApplyMusic";
inline constexpr char ON_APPLY_SOUND[] = "OnApplySound";
inline constexpr char ON_APPLY_VOICE[] = "OnApplyVoice";
inline constexpr char ON_APPLY_QUALITY[] = "OnApplyQuality";
inline constexpr char ON_APPLY_JOYSTICK_MODE[] = "OnApplyPinJoystick";

// Loading, views and scenes.
/// Raised by the scripts before a scene is loaded: what is requested from then on is one loading phase.
inline constexpr char LOADING_START[] = "LoadingStart";
inline constexpr char LOADING_COMPLETED[] = "LoadingCompleted";
inline constexpr char LOADING_TASKS_ALL_DONE[] = "LoadingTasksAllDone";
/// (string viewType)
inline constexpr char ON_VIEW_LOADED[] = "ViewLoaded";
/// (Value view)
inline constexpr char ON_VIEW_UNLOADED[] = "ClearView";
inline constexpr char ON_ENTER_SCENE[] = "OnEnterScene";
/// (string modelName)
inline constexpr char ON_CHARACTER_CREATION_LOOK_POS[] = "OnCharacterCreationLookPos";
inline constexpr char ON_CAMERA_ANIMATION_STOP[] = "CameraAnimationStop";

// Battle HUD: plates, floating texts and tips.
/// (SceneObject, Transform pivot)
inline constexpr char ON_ADD_FLOATING_CHAR_INFO[] = "OnAddFloatingCharInfo";
/// (SceneObject)
inline constexpr char ON_REMOVE_FLOATING_CHAR_INFO[] = "OnRemoveFloatingCharInfo";
/// (SceneObject, bool enabled)
inline constexpr char ON_ENABLE_FLOATING_CHAR_INFO[] = "OnEnableFloatingCharInfo";
/// (SceneObject)
inline constexpr char ON_DISABLE_FLOATING_CHAR_INFO_HP[] = "OnEnableFloatingCharInfoHP";
/// (SceneObject)
inline constexpr char ON_SET_MONSTER_HEAD_INFO[] = "OnSetMonsterHeadInfo";
/// (SceneObject, Color)
inline constexpr char ON_SET_CHARACTER_FLOATING_NAMECOLOR[] = "OnSetCharacterFloatingNameColor";
/// (SceneObject, string title)
inline constexpr char ON_SET_ONLINE_TITLE[] = "OnSetOnlineTitle";
/// (SceneObject, Transform pivot)
inline constexpr char ON_ADD_FLOATING_TEXT[] = "OnAddFloatingText";
/// (SceneObject)
inline constexpr char ON_REMOVE_FLOATING_TEXT[] = "OnRemoveFloatingText";
/// (SceneObject, HPChangeArgs)
inline constexpr char ON_CHANGE_HP_FLOATING_TEXT[] = "OnChangeHPFloatingText";
/// (SceneObject, HPChangeArgs)
inline constexpr char ON_ADD_BUFF_FLOATING_TEXT[] = "OnAddBuffFloatingText";
/// (SceneObject)
inline constexpr char ON_RESIST_DAMAGE_BY_INVINCIBLE_FLOATING_TEXT[] = "OnResistDamageByInvincibleText";
/// (SceneObject, Transform pivot)
inline constexpr char ON_ADD_FLOATING_CHAR_GOLDTIPS[] = "OnAddFloatingCharGoldTips";
/// (SceneObject)
inline constexpr char ON_REMOVE_FLOATING_CHAR_GOLDTIPS[] = "OnRemoveFloatingCharGoldTips";
/// (SceneObject, string sprite, string amount)
inline constexpr char ON_SHOW_FLOATING_CHARGOLDTIPS[] = "OnShowFloatingCharGoldTips";
/// (SceneObject)
inline constexpr char ON_HIDE_FLOATING_CHARGOLDTIPS[] = "OnHideFloatingCharGoldTips";
/// (Reward, Transform pivot)
inline constexpr char ON_ADD_DROP_ITEM_INFO[] = "OnAddDropItemInfo";
/// (Reward)
inline constexpr char ON_REMOVE_DROP_ITEM_INFO[] = "OnRemoveDropItemInfo";
/// (SceneObject, Transform pivot)
inline constexpr char ON_ADD_TIP_TEXT[] = "OnAddTipText";
/// (SceneObject)
inline constexpr char ON_REMOVE_TIP_TEXT[] = "OnRemoveTipText";
/// (SceneObject, string text (empty hides it))
inline constexpr char ON_SHOW_TIP_TEXT[] = "OnShowTipText";
/// (SceneObject, bool enable, float duration)
inline constexpr char ON_ENABLE_CHAR_INFO_CAST[] = "OnEnableCharInfoCast";
/// (Vector3, string name)
inline constexpr char ON_SPAWN_PLAYER_DEAD_POSITION[] = "OnSpawnPlayerDeadPosition";
/// (bool show)
inline constexpr char ON_SHOW_BATTLE_UI[] = "OnShowBattleUI";
/// (OpenDialogueEventArgs)
inline constexpr char ON_OPEN_DIALOGUE3D[] = "OnOpenDialogue3D";
/// (SceneObject)
inline constexpr char ON_CLOSE_DIALOGUE3D[] = "OnCloseDialogue3D";
/// (SceneObject)
inline constexpr char ON_DESTROY_DIALOGUE3D[] = "OnDestroyDialogue3D";

// The self player and battle notifications, mostly for the scripts' battle screens.
/// (float ratio)
inline constexpr char ON_SELF_PLAYER_HP_CHANGED[] = "OnSelfPlayerHPChanged";
/// (int playerID, double curHP, double change)
inline constexpr char ON_PLAYER_HP_CHANGED[] = "OnPlayerHPChanged";
/// (Player)
inline constexpr char ON_SELF_PLAYER_SP_CHANGED[] = "OnSelfPlayerSPChanged";
/// (Player)
inline constexpr char ON_SELF_PLAYER_FURY_CHANGED[] = "OnSelfPlayerFuryChanged";
/// (int skillID, int level, int slot)
inline constexpr char ON_SELF_PLAYER_CAST_SKILL[] = "OnSelfPlayerCastSkill";
/// (int ChangeStatus bits)
inline constexpr char ON_SELF_PLAYER_ATTACKING[] = "OnSelfPlayerAttacking";
/// (bool resetCombo)
inline constexpr char ON_SELF_PLAYER_ATTACKED[] = "OnSelfPlayerAttacked";
inline constexpr char ON_SELF_PLAYER_DAMAGED[] = "OnSelfPlayerDamaged";
inline constexpr char ON_SELF_PLAYER_DODGE[] = "OnSelfPlayerDodge";
inline constexpr char ON_SELF_PLAYER_BORN_COMPLETED[] = "OnSelfPlayerBornCompleted";
inline constexpr char ON_SELF_PLAYER_BREAK_ARMOR[] = "OnSelfPlayerBreakArmor";
inline constexpr char ON_SELF_PLAYER_ARMOR_RECOVERED[] = "OnSelfPlayerArmorRecovered";
inline constexpr char ON_SELF_PLAYER_BE_FLOATED[] = "OnSelfPlayerBeFloated";
inline constexpr char ON_SELF_PLAYER_FLOATING_OTHER[] = "OnSelfPlayerFloatingOther";
/// (float delay, table player)
inline constexpr char ON_SKILL_SHOW_PORTRAIT_START[] = "OnSkillShowPortraitStart";
inline constexpr char ON_SKILL_SHOW_PORTRAIT_STOP[] = "OnSkillShowPortraitStop";
/// (float delay, int skillID)
inline constexpr char ON_ASSIST_SKILL_SHOW_PORTRAIT_START[] = "OnAssistSkillShowPortraitStart";
inline constexpr char ON_ASSIST_SKILL_SHOW_PORTRAIT_STOP[] = "OnAssistSkillShowPortraitStop";
/// (int assistChainID)
inline constexpr char ON_ASSIST_CHAIN_TRIGGERED[] = "OnAssistChainTriggered";
/// (int playerID, string shownName, string icon)
inline constexpr char ON_BUFF_TRIGGERED[] = "OnBuffTriggered";
/// (string effectName, int level, float seconds)
inline constexpr char ON_BUFF_COOL_DOWN[] = "OnBuffCoolDown";
/// (string typeName, or empty)
inline constexpr char ON_INTERACTIVE_OBJECT_UPDATED[] = "OnInteractiveObjectUpdated";
/// (table player)
inline constexpr char ON_PICK_PLAYER[] = "OnPickPlayer";
/// (FightableCharacter attacker)
inline constexpr char ON_CHARACTER_ATTACKING[] = "OnCharacterAttacking";
/// (FightableCharacter attacker, FightableCharacter victim, double damage)
inline constexpr char ON_CHARACTER_DAMAGED[] = "OnCharacterDamaged";
/// (Player attacker, double damage)
inline constexpr char ON_ATTACK_MONSTER[] = "OnAttackMonster";
/// (Monster, Player or Puppet; bool dead)
inline constexpr char ON_BATTLE_UI_MONSTER_ATTACKED[] = "OnBattleUIMonsterAttacked";
/// (int monsterID, string name, Monster)
inline constexpr char ON_MONSTER_INIT[] = "OnMonsterInit";
/// (int faction, string name, MonsterPlayer)
inline constexpr char ON_MONSTER_PLAYER_INIT[] = "OnMonsterPlayerInit";
/// (int monsterID)
inline constexpr char ON_MONSTER_ARMOR_RECOVERED[] = "OnMonsterArmorRecovered";
/// (MonsterSpawner, FightableCharacter killer, MonsterSpawnInfo)
inline constexpr char ON_MONSTER_DEAD[] = "OnMonsterDead";
/// (int faction)
inline constexpr char ON_MONSTER_DEAD_WITH_FACTION[] = "OnMonsterDeadWithFaction";
/// (int faction)
inline constexpr char ON_MONSTER_SPAWNED_WITH_FACTION[] = "OnMonsterSpawnedWithFaction";
/// (Player)
inline constexpr char ON_PLAYER_DEAD[] = "OnPlayerDead";
/// (int playerID)
inline constexpr char ON_PLAYER_HERO_DEAD[] = "OnPlayerHeroDead";
/// (int playerID)
inline constexpr char ON_PLAYER_RELIVE[] = "OnPlayerRelive";
inline constexpr char LOCK_PLAYER_AS_OPPONENT[] = "LockPlayerAsOpponent";

// Rooms, stages and room logic.
inline constexpr char ON_STAGE_COMPLETE[] = "OnStageComplete";
inline constexpr char ON_STAGE_FAIL[] = "OnStageFail";
/// (RoomWinCamera)
inline constexpr char ON_PLAY_WIN_CAMERA[] = "OnPlayWinCamera";
/// (double result)
inline constexpr char ON_BATTLE_END[] = "OnBattleEnd";
/// (CustomRoomMessage)
inline constexpr char ON_RECEIVE_CUSTOM_ROOM_MESSAGE[] = "OnReceiveCustomRoomMessage";
/// (int networkID)
inline constexpr char ON_REMOVE_CHARACTER[] = "OnRemoveCharacter";
/// (table hero, int battleHeroID)
inline constexpr char ON_SELF_PLAYER_SWICTHED[] = "OnSelfPlayerSwitched";
/// (table hero, int battleHeroID)
inline constexpr char ON_ROBOT_PLAYER_SWICTHED[] = "OnRobotPlayerSwitched";
/// (table hero, int battleHeroID)
inline constexpr char ON_REMOTE_PLAYER_SWICTHED[] = "OnRemotePlayerSwitched";
/// (Player entering, Player leaving)
inline constexpr char ON_SELF_PLAYER_SWICTHED2[] = "OnSelfPlayerSwitched2";
inline constexpr char ON_SPAWNED_MONSTER_ALL_DEAD[] = "OnSpawnedMonsterAllDead";
/// (int triggerID)
inline constexpr char ON_TRIGGER_ENTER[] = "OnTriggerEnter";
/// (int triggerID)
inline constexpr char ON_TRIGGER_EXIT[] = "OnTriggerExit";
/// (string handlerName)
inline constexpr char ON_EVENT_EXECUTE[] = "OnEventExecute";
/// (string eventID)
inline constexpr char ON_TRIGGER_SPECIAL_STAGE_EVENT[] = "OnTriggerSpecialStageEvent";
/// (string eventID)
inline constexpr char ON_STAGE_EVENT[] = "OnStageEvent";
/// (string location, int inside, int triggerCount)
inline constexpr char ON_RBC_RADIUS_COUNT_CHANGE[] = "OnRbcRadiusCountChange";
inline constexpr char ON_CUSTOMIZED_CAMERA_OVER[] = "OnCustomizedCameraOver";

// Dialogues, tips and the tutorial.
/// (string dialogueID)
inline constexpr char ON_START_DIALOGUE[] = "OnStartDialogue";
/// (string dialogueID)
inline constexpr char ON_FINISH_DIALOGUE[] = "OnFinishDialogue";
/// (string tipID, bool blocked)
inline constexpr char ON_START_TIP[] = "OnStartTip";
/// (string tipID, bool blocked)
inline constexpr char ON_FINISH_TIP[] = "OnFinishTip";
/// (string eventID)
inline constexpr char TUTORIAL_EVENT[] = "TutorialEvent";
/// (string eventID)
inline constexpr char CUTSCENE_EVENT[] = "CutsceneEvent";

// Input on 3D objects.
/// (SceneObject)
inline constexpr char ON_3DOBJECT_PRESSED[] = "On3DObjectPressed";
/// (SceneObject)
inline constexpr char ON_3DOBJECT_CLICKED[] = "On3DObjectClicked";
/// (string objectName)
inline constexpr char ON_3D_COLLIDER_CLICKED[] = "On3DColliderClicked";

// The application, the lobby and the home.
/// (bool paused)
inline constexpr char ON_APPLICATION_PAUSE[] = "OnApplicationPause";
/// Frames have stayed slow for a while.
inline constexpr char LOW_FPS_DETECTED[] = "LowFPSDetected";
inline constexpr char ON_HEAD_VIDEO_FINISHED[] = "OnHeadVideoFinished";
/// (string uiName) A hero who walked to a place in the home has arrived.
inline constexpr char ON_HOME_OPEN_UI[] = "OnHomeOpenUI";
/// (string enableUIName, string npcName)
inline constexpr char ON_MOVE_TO_NPC[] = "OnMoveToNpc";

// Left to the scripts: native code neither raises nor hears these.
inline constexpr char LOGOUT[] = "Logout";
inline constexpr char OPEN_NPC_SHOP[] = "OpenNpcShop";
inline constexpr char CLOSE_NPC_SHOP[] = "CloseNpcShop";
inline constexpr char ON_SELF_PLAYER_LIST_UPDATED[] = "OnSelfPlayerListUpdated";
inline constexpr char ON_SET_BATTLE_UI[] = "OnSetBattleUI";
inline constexpr char ON_SUSPEND_CONTINUE[] = "OnSuspendContinue";
inline constexpr char ON_ALL_PLAYERS_DEAD[] = "OnAllPlayersDead";
inline constexpr char ON_RES_LOADING_COMPLETED[] = "OnResLoadingCompleted";
inline constexpr char ON_CREATE_MONSTER[] = "OnCreateMonster";
inline constexpr char ON_CREATE_TREASUREBOX[] = "OnCreateTreasureBox";
inline constexpr char ON_SHOW_ROOM_MAP[] = "OnShowRoomMap";
inline constexpr char ON_DIALOGUE_ACTION[] = "OnDialogueAction";
inline constexpr char ON_LOBBY_BUILDING_CLICKED[] = "OnLobbyBuildingClicked";
inline constexpr char ON_LOGIN_ACTION[] = "OnLoginAction";

}  // namespace quillmoor::MessengerEvents
