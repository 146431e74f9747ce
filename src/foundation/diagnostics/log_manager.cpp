/*
 * Sets the log filter and manages the object that shows the log on screen. The viewer is made on
 * demand: EnableLogViewer calls CreateViewer when there is none, and EnableDebugLog and
 * OpenLogViewer go through it. Constructing the manager also subscribes it to the low-memory
 * event.
 */
#include "foundation/diagnostics/log_manager.hpp"

#include "app/game_manager.hpp"
#include "engine/assets/built_in_resources.hpp"
#include "engine/graphics/debug/log_viewer.hpp"
#include "engine/host/memory.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/diagnostics/profiler_manager.hpp"

namespace quillmoor {

LogManager::LogManager() { Memory::RunningLow() += {this, &LogManager::LogOnLowMemory}; }

void LogManager::EnableDebugLog(LogLevel level) {
  Log::SetEnabled(true);
  Log::SetFilter(level);
  // Other levels leave the viewer as it is, so a stricter filter does not hide one already shown.
  if (level == LogLevel::Log) EnableLogViewer(true);
}

void LogManager::EnableLogViewer(bool enable) {
  if (!viewer_) CreateViewer();
  // Both components are looked up and tested, since a viewer made from the template has whatever
  // components the template carries.
  if (const auto viewer = viewer_->GetComponent<LogViewer>()) viewer->SetEnabled(enable);
  if (const auto receiver = viewer_->GetComponent<LogReceiver>()) receiver->SetEnabled(enable);
  viewer_->SetActive(enable);
}

void LogManager::OpenLogViewer() {
  EnableLogViewer(true);
  // EnableLogViewer has just made sure that viewer_ is set, so it can be used here without a test.
  if (const auto viewer = viewer_->GetComponent<LogViewer>()) viewer->startOpen = true;
}

void LogManager::CreateViewer() {
  if (const Ref<SceneObject> source = BuiltInResources::Load<SceneObject>(kViewerPath)) {
    viewer_ = Instantiate(source);
  } else {
    viewer_ = SceneObject::Create();
    viewer_->AddComponent<LogReceiver>();
    viewer_->AddComponent<LogViewer>();
  }
  viewer_->SetName("LogViewer");
  viewer_->KeepAcrossLoads();
  if (GameManager::Instance) GameManager::Instance->logViewer = viewer_;
}

void LogManager::LogOnLowMemory() {
  Log::Error("======= LOW MEMORY =======");
  ProfilerManager::LogCurrentMemory();
}

}  // namespace quillmoor
