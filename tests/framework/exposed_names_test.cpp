// The names under which the scripts of the content find the classes of the game.

#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using ExposedNames = ScriptTest;

// Reads each row as a dotted path from the script's globals and a list of member names separated
// by spaces, and lets two Lua functions look them up as the scripts of the content would. The test
// makes no instances of the classes: a member passes when it can be read or when its binding
// handles an assignment. It does not check types, arguments or what a member does. When a bound
// name changes, its row here must change with it, and a row with an empty list asks only that the
// class itself exists.
TEST_F(ExposedNames, EveryClassAndMemberIsReachable) {
  // A member that holds nothing yet is bound when a value given to it lands in a setter and not in the table.
  RunLua(R"(
    function reachable(owner, key)
      if owner[key] ~= nil then return true end
      pcall(function() owner[key] = function() end end)
      if rawget(owner, key) ~= nil then
        rawset(owner, key, nil)
        return false
      end
      pcall(function() owner[key] = nil end)
      return true
    end

    function unreachable(path, members)
      local owner = _G
      for part in path:gmatch("[^.]+") do
        owner = type(owner) == "table" and owner[part] or nil
      end
      if type(owner) ~= "table" then return path end
      local missing = {}
      for member in members:gmatch("%S+") do
        if not reachable(owner, member) then missing[#missing + 1] = path .. "." .. member end
      end
      return table.concat(missing, " ")
    end)");

  // Neighbouring literals are joined with nothing between them, so each piece that is continued
  // must end with a space. Without it, SetJoystickMode and the SetQuality on the next line would
  // merge into one unknown name, and the two real members would go unchecked. Lua keys are
  // case-sensitive and are looked up as spelled, which is why odd spellings such as
  // CheckHomeSeachToNpc must stand here exactly as they are bound. A path such as
  // GameConsts.HUDText is followed step by step, first GameConsts in the globals and then HUDText
  // in it.
  const std::pair<const char*, const char*> kMembers[] = {
      {"MessengerLuaHelper", "Broadcast AddListener AddListenerOnce RemoveListener RemoveListenersByReceiver"},
      {"TimeInfoManager", "StartTimer StopTimer PauseTimer NextTick WithTimeout Clear"},
      {"GameQuality", "Low Med High VeryHigh"},
      {"GameSettings",
       "Init MakeKey SetMusic SetSound SetVoice SetMusicFactor SetSoundFactor SetVoiceFactor SetJoystickMode "
       "SetQuality "
       "SetHighFrameRate SetMapIndicator SetFriendSkillFxEnabled SetIgnoreLowFPSTip VERSION MUSIC_KEY SOUND_KEY "
       "VOICE_KEY SOUND_FACTOR MUSIC_FACTOR VOICE_FACTOR JOYSTICK_KEY QUALITY_KEY HIGH_FRAME_RATE MAP_INDICATOR_KEY "
       "IGNORE_LOW_FPS_TIP FRIEND_SKILL_FX enableMusic enableSound enableVoice soundFactor musicFactor voiceFactor "
       "joystickMode quality highFrameRateEnabled mapIndicator ignoreLowFPSTip friendSkillFxEnabled playFX fxUsePool"},
      {"QueueHelper", "Create Enqueue Dequeue"},
      {"AutoDeactive", "Reset"},
      {"GameConfig",
       "luaConfig language defaultChannelID channelID sdkID loginType gameVersion plugins appData sdkCfg "
       "enableMultiLanguage allowedLanguages internalGMUrl enableInternalGM deviceID Load ReadConfig"},
      {"Const",
       "serverConfig playerSettingsInfo SharePlatformName UserDeviceID GameFrameRate BattleFrameRate NoBattleFrameRate "
       "EnableViewFrameRate NetworkSyncFPS IsEditorMode IsPrefabMode IsEditorAndPrefabMode UpdateVersionFile "
       "updateFileListName assetsZipName assetsZipInfoFileName EnableAssetsUpdating logLevel DebugPerformance LogType "
       "ShowFPS DebugBuild ShowDebugConsoleAtLaunch PlatformName ShowGameLogo SystemLang BanshuNotice "
       "BanshuNoticeShowSeconds UpdateBackgroundVideo iosChannelsToAppIDs packageMinimalZipUpdateZip packageSizeMode "
       "UseAssetBundleManifestEx UseABSystemBuild allowedLanguages ManualPermission DownloadResumable"},
      {"PackageSizeMode", "Full Minimal OBB"},
      {"GameConsts.HUDText",
       "PROTECT CRIT BLOCK IMMUNE BREAK_ATK BACK_ATK BREAK_TP PARRY INVINCIBLE_RESIST HIT_BLOOD REC_SP_ON_KILL "
       "REC_HP_ON_DAM REC_HP_ON_BLO REC_SP_ON_DAM REC_SP_ON_BLO REC_SP_COMMON REC_TP_COMMON"},
      {"LogManager", "Instance EnableDebugLog EnableLogViewer LogOnLowMemory"},
      {"ProfilerManager", "LogCurrentMemory"},
      {"ServerConsole", "Update SetIshowWindow UpdateEx Print inst"},
      {"Base", ""},
      {"Manager", ""},
      {"View", "OnMessage"},
      {"AppConst",
       "AppName AppPrefix LuaTempDir AssetDir ExtName WebUrl UserId SocketPort SocketAddress FrameworkRoot"},
      {"Util",
       "CallMethod Int Float Long Random Uid GetTime Child Peer Vibrate Encode Decode IsNumeric IsNumber HashToMD5Hex "
       "md5 md5file ClearChild GetKey GetInt GetString HasKey SetInt SetString RemoveData ClearMemory DataPath "
       "GetRelativePath GetFileText AppContentPath NetAvailable IsWifi AddClick isLogin isMain isFight Log LogWarning "
       "LogError LoadAsset AddComponent LoadPrefab CheckEnvironment isApplePlatform isIphonePlayer isAndroid"},
      {"LuaHelper",
       "GetInt GetFloat GetDouble GetType GetComponent GetComponentInChildren GetComponentsInChildren GetAllChild "
       "GetPanelManager GetResManager GetWireClientManager GetPushNotificationManager GetGameCenterManager "
       "GetHTMLManager GetNetManager GetSoundManager GetGameManager Action VoidDelegate CallAction "
       "CallGameObjectAction "
       "PauseGame EnableSceneObject IsResourceCached OnCallLuaFunc OnJsonCallFunc EnableGC BitAnd BitOr BitXor"},
      {"ApplicationHelper", "SetFPS CopyTextToClipboard Quit"},
      {"LuaFunctionHelper",
       "Logout GetSelfPlayerID GetSkillLevel GetEquippedSkillCount GetEquippedSkillInfo GetEquippedSkillSlotIndex "
       "GetPassiveSkillsInfo GetMaxSPRequirementOfEquippedSkills ContainInventoryItem SetupCustomizationByCharacter "
       "OpenRuleUI CloseUI OpenGameTipUI CloseGameTipUI OpenMonsterTipUI CloseMonsterTipUI OpenTaskAimUI "
       "GetLoadedUIObjects GetFormattedLevel GetCurrHeroBuffLevel FadeInBlackScreen FadeOutBlackScreen "
       "GetWeaponAIOption GetColoredItemName CreateLocalRobot GetHeroWinCameraAnimationName GetHeroPuppetPrefab "
       "TotalBossValueChanged EnableBattleUIs CheatToEnableBattleUIs SetPlayerComboCount CheckHomeSeachToNpc "
       "ShowMessage CloseInteraction ShowInteractionDialogue ShowInteractionTip ShowInteractionCustom "
       "UpdatePlayerCommonSkillInfos NextDialogue UpdateDebugInfoPanel"},
  };
  for (const auto& [path, members] : kMembers) {
    // The names travel as globals, so they need no quoting inside the Lua text. Both are set
    // before each call; the functions receive them as arguments and keep their own locals, so one
    // row does not affect the next.
    SetGlobal("path", path);
    SetGlobal("members", members);
    // An empty text means that all members were found. Otherwise the text names the missing ones,
    // or is the bare path when the class itself is not a table, so a failure tells what to bind.
    // The expectation does not stop the loop, and one run lists the gaps of all rows.
    EXPECT_EQ(Eval<std::string>("unreachable(path, members)"), "") << path;
  }
  // Guards against a probe that answers with an empty text for everything, which would let the
  // rows above pass unnoticed. Util exists, so the lookup goes past the path and into the member:
  // reading gives nil, the assigned function lands in the table, rawget finds it there, and the
  // name is reported after the function has been removed.
  EXPECT_EQ(Eval<std::string>("unreachable('Util', 'NoSuchMember')"), "Util.NoSuchMember") << "the probe can fail";

  // The classes of the content, the rooms, the network, the interface and the platform that the scripts drive.
  const std::pair<const char*, const char*> kClasses[] = {
      {"Quillmoor.GameManager",
       "Instance InitAppData InitGui OnResourceInited EnableGUIAudioListener "
       "UnloadLauncherUI OnEscapeKeyPress EnableUIEvent EnableGUI Restart"},
      {"UILuaHelper", "SetGray AddButtonSoundSafe AddFollower PlayRollingMessage SetCharacterTexture"},
      {"ScriptJsonHelper", ""},
      {"SkillDataManager",
       "GetSkillBasicData GetSkillPassiveData GetSkillAIData SKILL_KEYS ClearPlayerSkillCache RemoveSkilCache "
       "GetSkillInitiativeData GetSkillID GetAttackSkillData GetDodgeSkillData GetEquippedSkillCount "
       "GetEquippedSkillData GetEquippedSkillSlotIndex GetPassiveSkills GetMaxSPRequirementBySkillConfig IsAssistSkill "
       "CallHandleDamBonusByBuffsCallback HandleDamBonusByBuffsOnAttacking HandleDamBonusByBuffsOnAttacked "
       "TestBuffImmune GetBuffTimeBonus"},
      {"MonsterDataManager", "PreloadMonsterPlayer SetupMonsterPlayer GetMonsterData GetMonsterSkillData"},
      {"StatusEffectDataManager", "Init InitShow InitBuffResist GetStatusEffectData GetStatusEffectShowData"},
      {"GuideBoardDataManager", ""},
      {"PropertyDataManager", "InitPropertyData GetPropertyData IsPropertyUpTo IsPropertyDownTo"},
      {"PuppetDataManager", "Init GetPuppetData"},
      {"GuardianPetDataManager", "InitPetLocalData GetPetLocalData"},
      {"NpcDataManager", "InitNpcData GetNpcData"},
      {"ItemDataManager", "Init GetItemData"},
      {"UIDataManager", "GetNPCText OnNPCTextCallback getNPCText"},
      {"RewardManager", "HasKeyForTreasureBox"},
      {"Home",
       "InitHome UpdateCamera FocusNpc StartMoveCamera Detect Execute SmoothMove LoadNpcCharacter UpdateNpcCharacter "
       "SetShowObjectLayer Clear current"},
      {"WorldMap", "UpdateCamera SetCameraRootPos PickStage ZoomCameraFrom ZoomCameraTo ZoomCameraBack current"},
      {"Dungeon",
       "SetAnimSpeed PlayDiceAnim MoveToSlotImmediately MoveToSlot Clear SetSlotMats RemoveSlotModel current"},
      {"Wire.Binary.WireClient",
       "Update getProtocol getEventManager copyEvents connect request notify on cancel processMessage sendHeartbeat "
       "disconnect Dispose"},
      {"WireClientManager",
       "NewClient Connect Disconnect SetMainClient GetOsSocket GetSocketLocalPort SetReplicatorClient CopyEvents "
       "CreateReplicationServer Request SimulateOutdatedRequest SetLag RegisterNetEvent UnregisterNetEvent Instance"},
      {"WireReplicationServer", "Start disconnect CreateRoom"},
      {"CustomRoomMessage", "From"},
      {"CharacterSyncManager",
       "RegisterNetEvents SendSyncEventToServer SendAgentEvent ResetCharacterNetworkRole RoomRequest RoomBroadcast "
       "Instance"},
      {"CharacterInfoUIHandler", "SetLuaHandler SetCharacter SetPlayerHpColorByFaction SetHPBarBase"},
      {"UIFollowTarget", "UpdateOnce CalcTargetPosition GetLocalPosition"},
      {"HTMLManager", "SetLinkListener ClearLinkListener"},
      {"UIMoveToNpc", ""},
      {"UICustomDragDropItem", ""},
      {"UICloseMask", "Close"},
      {"UITutorial", ""},
      {"SoundManager", "Instance"},
      {"HttpHelper", "RequestWWW"},
      {"SDKConstants", "CALLBACKTYPE_Uninit"},
      {"SDKLoginType", "OriginalAccount SDK Google Facebook QQ Wechat AppleID Guest"},
      {"DataTrackHelper", ""},
      {"PushNotificationManager", "SendNotificatoin SendRepeatNotificatoin CancelAllNotifications"},
      {"GameCenterManager",
       "Authenticate ReportProgress ShowAchievements ReportScore HandleScoreReported ShowLeaderboard"},
      {"CharacterHelper", ""},
  };
  // The functions defined above are still in the same interpreter, so this table passes through
  // the identical probe. Wire.Binary.WireClient takes three steps from the globals, and an empty
  // list leaves the member loop without a turn.
  for (const auto& [path, members] : kClasses) {
    SetGlobal("path", path);
    SetGlobal("members", members);
    // GetNPCText and getNPCText are two separate keys here, and both must be bound.
    EXPECT_EQ(Eval<std::string>("unreachable(path, members)"), "") << path;
  }
}

}  // namespace
}  // namespace quillmoor
