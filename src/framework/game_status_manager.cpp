/*
 * Keeps three flags in step with messenger events: a view is loaded, loading is completed, the
 * scene is entered. Each of these events raises its own flag, and an unload event lowers all three
 * together and empties the UI caches. `Created` publishes the instance and subscribes, and
 * `Destroyed` takes both back, so a listener added to one needs its counterpart in the other.
 */
#include "framework/game_status_manager.hpp"

#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/quality_manager.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {

ENGINE_TYPE(GameStatusManager, Manager) {}

void GameStatusManager::Created() {
  Instance = this;
  Messenger::AddListener(MessengerEvents::ON_VIEW_LOADED, this, &GameStatusManager::OnViewLoaded);
  Messenger::AddListener(MessengerEvents::ON_VIEW_UNLOADED, this, &GameStatusManager::OnClearView);
  Messenger::AddListener(MessengerEvents::LOADING_COMPLETED, this, &GameStatusManager::OnLoadingCompleted);
  Messenger::AddListener(MessengerEvents::ON_ENTER_SCENE, this, &GameStatusManager::OnEnterScene);
}

void GameStatusManager::Destroyed() {
  // `Created` overwrites `Instance` without looking, so a newer manager may already be there.
  // Clearing it unconditionally would hide that one.
  if (Instance == this) Instance = nullptr;
  Messenger::RemoveListener(MessengerEvents::ON_VIEW_LOADED, this, &GameStatusManager::OnViewLoaded);
  Messenger::RemoveListener(MessengerEvents::ON_VIEW_UNLOADED, this, &GameStatusManager::OnClearView);
  Messenger::RemoveListener(MessengerEvents::LOADING_COMPLETED, this, &GameStatusManager::OnLoadingCompleted);
  Messenger::RemoveListener(MessengerEvents::ON_ENTER_SCENE, this, &GameStatusManager::OnEnterScene);
}

void GameStatusManager::ResetStatus() { isViewLoaded = isLoadingCompleted = isEnteredScene = false; }

void GameStatusManager::OnViewLoaded(const std::string&) {
  isViewLoaded = true;
  // Loading says nothing about the frame rate.
  if (QualityManager::Instance) QualityManager::Instance->ResetAutoLowDetection();
}

void GameStatusManager::OnClearView(const Value&) {
  ResetStatus();
  UIUtils::ClearCaches();
}

}  // namespace quillmoor
