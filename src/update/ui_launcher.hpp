#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component.hpp"
#include "update/launcher.hpp"

namespace engine {
class Label;
class ProgressBar;
}  // namespace engine

namespace quillmoor {

/// The first screen: a short notice, the permission step, and then the update with its progress, its questions and a
/// restart button for when it fails. Start-up adds it to the screen's object, below which it finds its widgets by path.
class UILauncher : public Component, public Launcher::IListener {
 public:
  void Created() override;
  void FirstTick() override;

  void OnProgress(std::int64_t cur, std::int64_t total) override;
  void OnStartDownloading() override {}
  void OnRetry(int curTime, int maxTimes) override;
  void OnAction(std::string_view actionName) override { currentActionName_ = actionName; }
  void OnNeedConfirm(Delegate<void()> act, std::string_view locKey, std::vector<Value> args) override;
  void OnMusic(bool enable) override;

  /// Its only button hides the box and calls `action`.
  void ShowMessageBox(const std::string& message, Delegate<void()> action);

  Delegate<void()> updateCompletedAction;
  bool showLastSizeOnDownloadRetrying = true;  ///< The bar of a retry goes on from where the first attempt stopped.

 private:
  Task<> Run();
  void PrepareMessageBox();
  Task<> ShowNotice();
  Task<> AskForPermissions();
  void PrepareUpdateWidgets();
  Task<> Update();
  void ShowResult(const LauncherResult& result);
  void OfferRestart(const std::string& state);
  void DemandNewVersion(const std::string& state);

  /// These throw when the screen lacks the widget.
  SceneObject& Part(std::string_view path) const;
  template <class T>
  Ref<T> WidgetAt(std::string_view path) const;
  void Localize(std::string_view path, std::string_view key) const;

  Ref<SceneObject> progressGo_;
  Ref<SceneObject> btnAction_;
  Ref<Label> updateStateLabel_;
  Ref<Label> progressLabel_;
  Ref<ProgressBar> updateProgTotalProgSlider_;
  Ref<SceneObject> messageBoxGo_;
  Ref<Label> messageLabel_;
  Ref<SceneObject> btnMessageBox_;

  std::string currentActionName_;
  std::int64_t downloadingTotalFileSize_ = 0;
};

}  // namespace quillmoor
