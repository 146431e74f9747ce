/*
 * Supplies the keys under which managers are stored and looked up, so that both sides spell them
 * alike. The facade compares whole strings, case included, and it is the text, not the constant's
 * name, that counts.
 */
#pragma once

/// The names under which managers are registered with the `AppFacade`.
namespace quillmoor::ManagerName {

inline constexpr char Lua[] = "LuaManager";
inline constexpr char Game[] = "GameManager";
// The text is "TimeManager", without the "r" of the constant, so a lookup of "TimerManager" does
// not reach this key.
inline constexpr char Timer[] = "TimeManager";
inline constexpr char Sound[] = "SoundManager";
inline constexpr char Panel[] = "PanelManager";
inline constexpr char Network[] = "NetworkManager";
inline constexpr char Resource[] = "ResourceManager";
inline constexpr char Thread[] = "ThreadManager";
inline constexpr char ObjectPool[] = "ObjectPoolManager";
inline constexpr char ResourceUpdater[] = "ResourceUpdater";
inline constexpr char WireClientManager[] = "WireClientManager";
inline constexpr char Dispatcher[] = "Dispatcher";
// A key of its own: a lookup of "Dispatcher" does not find a manager stored under "DispatcherEx".
inline constexpr char DispatcherEx[] = "DispatcherEx";
inline constexpr char CharacterSyncEventSender[] = "CharacterSyncEventSender";
inline constexpr char AnimationTransitionManager[] = "AnimationTransitionManager";
inline constexpr char ConfigLoader[] = "ConfigLoader";
inline constexpr char GameCenterManager[] = "GameCenterManager";
inline constexpr char HTMLManager[] = "HTMLManager";
inline constexpr char TalkingDataManager[] = "TalkingDataManager";
inline constexpr char PushNotificationManager[] = "PushNotificationManager";
inline constexpr char GameStatusManager[] = "GameStatusManager";
inline constexpr char JPushManager[] = "JPushManager";

}  // namespace quillmoor::ManagerName
