/*
 * Drives the start-up screen from the first notice to the end of the update. Created loads the
 * texts, and FirstTick starts Run, which shows the notice, asks for permissions where configured,
 * prepares the widgets and then awaits the launcher. ShowResult turns the result into completion,
 * a restart button or a demand for a new version. The progress and confirmation methods work on
 * widgets cached by the Prepare methods, so those have to run first. Widgets are looked up by
 * path, and a missing one throws and halts the start.
 */
#include "update/ui_launcher.hpp"

#include "app/game_manager.hpp"
#include "content/config/config_loader.hpp"
#include "engine/assets/built_in_resources.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/application.hpp"
#include "engine/host/settings.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/text/localization.hpp"
#include "foundation/flow/coroutines.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/settings/game_config.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/text_util.hpp"
#include "foundation/util/util_ex.hpp"
#include "framework/application_helper.hpp"
#include "sdk/platform/permission_checker.hpp"
#include "sdk/sdk_custom_track_helper.hpp"

namespace quillmoor {
namespace {

// The screens that have been published spell it so.
constexpr std::string_view kLauncherPanel = "Luancher";
constexpr std::string_view kNoticePanel = "BanshuNotice";
constexpr std::string_view kPermissionPanel = "Permission";

template <class... Args>
std::string Loc(std::string_view key, const Args&... args) {
  // The localized text itself is the format string, so its placeholders have to fit the arguments
  // given.
  return Format(Localization::Get(key), args...);
}

std::string SizeText(std::int64_t bytes) { return UIUtils::HumanReadableSize(static_cast<double>(bytes)); }

void OnClick(SceneObject& button, Delegate<void()> action) {
  // The handler is assigned, not added, so a button has one action at a time. The shared message
  // box relies on this when it is reused.
  EventListener::Get(button)->onClick = [action](Ref<SceneObject>) { CommonExtern::SafeCall(action); };
}

/// A web page, or a page of one of the stores that the setting "update.storeSchemes" names.
bool IsStoreUrl(const std::string& url) {
  const std::string lower = ToLower(url);
  std::vector<std::string> schemes = Settings::GetTexts("update.storeSchemes");
  schemes.insert(schemes.end(), {"http", "https"});
  return std::ranges::any_of(schemes,
                             [&](const std::string& name) { return lower.starts_with(ToLower(name) + "://"); });
}

void ForceUpdate() {
  // Without a server configuration the address is empty, which matches no scheme, so the
  // application just quits.
  const std::string url = Const::serverConfig ? Const::serverConfig->Get("forceUpdateUrl").ToString() : "";
  if (IsStoreUrl(url)) Application::OpenUrl(url);
  ApplicationHelper::Quit();
}

}  // namespace

ENGINE_TYPE(UILauncher, Component) {}

// Never gives a null object: a path that is not found throws, and inside Run that becomes a halted
// start.
SceneObject& UILauncher::Part(std::string_view path) const {
  if (const Ref<Transform> part = GetTransform().Find(path)) return part->GetObject();
  throw NullReference(Format("The launcher screen has no \"{0}\"", path));
}

template <class T>
Ref<T> UILauncher::WidgetAt(std::string_view path) const {
  if (const Ref<T> widget = Part(path).GetComponent<T>()) return widget;
  throw NullReference(Format("The launcher screen's \"{0}\" has no {1}", path, TypeOf<T>().name));
}

void UILauncher::Localize(std::string_view path, std::string_view key) const {
  WidgetAt<Label>(path)->SetText(Loc(key));
}

void UILauncher::Created() {
  const std::string path = Format("Loc/{0}/launcher", GameConfig::language);
  if (const AssetRef<TextAsset> texts = BuiltInResources::Load<TextAsset>(path)) {
    ConfigLoader::LoadLocalization(std::string(texts->Text()));
  } else {
    // Missing texts are logged but do not stop the start.
    Log::Error("The built-in resource {0} is missing", path);
  }
  SDKCustomTrackHelper::Track(SDKCustomTrackHelper::Action::LAUNCH_GAME);
}

void UILauncher::FirstTick() { StartTask(Run()); }

// The message box comes first because later steps may need it, and the update widgets are ready
// before the launcher can report to them. An exception is announced as a halted start and then
// rethrown, so the task still ends as failed.
Task<> UILauncher::Run() {
  try {
    PrepareMessageBox();
    co_await ShowNotice();
    if (Const::ManualPermission) co_await AskForPermissions();
    Part(kLauncherPanel).SetActive(true);
    PrepareUpdateWidgets();
    co_await Update();
  } catch (const std::exception& error) {
    ApplicationHelper::startUpHalted(error.what());
    throw;
  }
}

// Hides the box and caches its parts for ShowMessageBox, which uses them without a check.
void UILauncher::PrepareMessageBox() {
  messageBoxGo_ = &Part("MessageBox");
  messageBoxGo_->SetActive(false);
  Localize("MessageBox/NoteTitle", "MessageBox_Title");
  Localize("MessageBox/Buttons/Button/Label", "ButtonConfirm");
  messageLabel_ = WidgetAt<Label>("MessageBox/Message");
  btnMessageBox_ = &Part("MessageBox/Buttons/Button");
}

// The other two panels are switched off so that the notice stands alone for its configured time.
// Run turns on whichever panel comes next.
Task<> UILauncher::ShowNotice() {
  Part(kNoticePanel).SetActive(true);
  Part(kPermissionPanel).SetActive(false);
  Part(kLauncherPanel).SetActive(false);
  Localize("BanshuNotice/Panel/AdviseContent", "AdviseContent");
  Localize("BanshuNotice/Panel/AdviseTitle ", "AdviseTitle");  // The blank is part of the name.
  Localize("BanshuNotice/Panel/Producter", "GameProducter");

  co_await Seconds(Const::BanshuNoticeShowSeconds);
  Part(kNoticePanel).SetActive(false);
}

// Shows the permission panel at the checker's request and suspends until the checker reports the
// grant. The checker may also offer a system page, which opens from the button of a separate box.
Task<> UILauncher::AskForPermissions() {
  const Ref<SceneObject> panel = &Part(kPermissionPanel);
  const Ref<SceneObject> box = &Part("Permission/PermissionMessageBox");
  const Ref<SceneObject> boxButton = &Part("Permission/PermissionMessageBox/Buttons/Button");
  box->SetActive(false);
  OnClick(Part("Permission/Agreement"), [] {
    // The instance is looked up at the click, not when the button is set up, so it may appear or
    // vanish in between.
    if (PermissionChecker::instance) PermissionChecker::instance->Handle();
  });

  const CbEnumerator<bool> granted;
  const auto onStart = [panel] { panel->SetActive(true); };
  const auto onGranted = [panel, report = granted.cb()] {
    // The panel is hidden before the report, so it is gone when the awaiting coroutine goes on.
    panel->SetActive(false);
    report(true);
  };
  const auto offerSystemPage = [box, boxButton](Delegate<void()> openPage) {
    box->SetActive(true);
    // Each offer replaces the button's former action, so the click opens the page offered last.
    OnClick(*boxButton, std::move(openPage));
  };
  PermissionChecker::Start(Guarded(this, onStart), Guarded(this, onGranted), Guarded(this, offerSystemPage));
  co_await granted;
}

void UILauncher::PrepareUpdateWidgets() {
  progressGo_ = &Part("Luancher/Update/Progress");
  btnAction_ = &Part("Luancher/Update/BtnAction");
  updateStateLabel_ = WidgetAt<Label>("Luancher/Update/State");
  updateProgTotalProgSlider_ = WidgetAt<ProgressBar>("Luancher/Update/Progress/Total/Progress");
  progressLabel_ = WidgetAt<Label>("Luancher/Update/Progress/Total/Progress/Num");

  // Both parts stay hidden until needed: the first OnProgress shows the bar, and OfferRestart
  // shows the button.
  progressGo_->SetActive(false);
  btnAction_->SetActive(false);
  Localize("Luancher/Update/BtnAction/Label", "ButtonConfirm");
  updateStateLabel_->SetText("...");
  updateProgTotalProgSlider_->SetValue(0.0f);
  OnClick(*btnAction_, [] { GameManager::Instance->Restart(); });
}

Task<> UILauncher::Update() {
  updateStateLabel_->SetText(Loc("Check"));
  Launcher& launcher = *Launcher::Instance;
  // The launcher receives this screen, and its coroutine is wrapped so that its result can be read
  // after it ends.
  const CoroutineWithData run("Launcher.StartUpdating", launcher, launcher.StartUpdating(this));
  const bool finished = co_await run.coroutine().Outcome() == TaskOutcome::Finished;
  // A coroutine that did not finish counts as UnknownError. One that finished without a value
  // gives a default LauncherResult.
  ShowResult(finished ? run.result().value_or(LauncherResult{}) : LauncherResult{LauncherResult::Code::UnknownError});
}

// Completion hands over to updateCompletedAction. An outdated version leaves only the way out
// through ForceUpdate, and the remaining codes offer a restart.
void UILauncher::ShowResult(const LauncherResult& result) {
  using enum LauncherResult::Code;
  switch (result.code) {
    case OK: updateStateLabel_->SetText(Loc("Completed")); return CommonExtern::SafeCall(updateCompletedAction);
    case MainVersionOutdated: return DemandNewVersion(Loc("HasNewMainVersion", result.msg));
    case NeedForceUpdate: return DemandNewVersion(Loc("Code.NeedForceUpdate"));
    // The server's message may be a key, but is never a format.
    case MessageError: return OfferRestart(Loc("Code.MessageError", Localization::Get(result.msg)));
    default:
      Log::Error("Downloading failed: {0}", result.msg);
      // The key is built from the code, and if no text exists for it, the general
      // "CheckVersionFailed" is shown.
      const std::string key = Format("Code.{0}", result.code);
      return OfferRestart(Loc(Localization::Exists(key) ? key : "CheckVersionFailed"));
  }
}

void UILauncher::OfferRestart(const std::string& state) {
  updateStateLabel_->SetText(state);
  btnAction_->SetActive(true);
  ApplicationHelper::startUpHalted(state);
}

void UILauncher::DemandNewVersion(const std::string& state) {
  updateStateLabel_->SetText(state);
  // Confirming the box runs ForceUpdate, which quits the application whether or not a page could
  // be opened.
  ShowMessageBox(state, &ForceUpdate);
}

void UILauncher::ShowMessageBox(const std::string& message, Delegate<void()> action) {
  messageBoxGo_->SetActive(true);
  messageLabel_->SetText(message);
  // The box is hidden before the action runs, so the action may open it again with a new message.
  // The handler holds its own reference to the box and does not use this object.
  OnClick(*btnMessageBox_, [box = messageBoxGo_, action] {
    box->SetActive(false);
    CommonExtern::SafeCall(action);
  });
  ApplicationHelper::startUpHalted(message);
}

// Keeps the bar from falling back when a retry lists only the files still missing. If the first
// total was 1000 and a retry reports 100 of 400, the missing 600 count as done and the bar shows
// 700 of 1000. A later total that is not smaller is shown as it comes.
void UILauncher::OnProgress(std::int64_t cur, std::int64_t total) {
  progressGo_->SetActive(true);

  const bool downloadingFiles = currentActionName_ == LauncherAction::Downloading;
  if (downloadingFiles && showLastSizeOnDownloadRetrying) {
    // 0 means that no total has been noted yet, so the first one other than 0 becomes the
    // reference.
    if (downloadingTotalFileSize_ == 0) downloadingTotalFileSize_ = total;
    if (total < downloadingTotalFileSize_) {
      cur += downloadingTotalFileSize_ - total;
      total = downloadingTotalFileSize_;
    }
  }

  const bool countsBytes = downloadingFiles || currentActionName_ == LauncherAction::DownloadAssetsZip ||
                           currentActionName_ == LauncherAction::DownloadResumableAssetsZip;
  // A total of 0 shows an empty bar and avoids the division.
  updateProgTotalProgSlider_->SetValue(total > 0 ? static_cast<float>(cur) / static_cast<float>(total) : 0.0f);
  // Only the download actions count bytes; for other actions the figures would mean nothing as
  // sizes, so the label is left blank.
  progressLabel_->SetText(countsBytes ? Format("{0}/{1}", SizeText(cur), SizeText(total)) : "");
  updateStateLabel_->SetText(Loc(currentActionName_));
}

void UILauncher::OnRetry(int curTime, int maxTimes) {
  Log::Info("retrying {0}, with max {1} times...", curTime, maxTimes);
}

void UILauncher::OnNeedConfirm(Delegate<void()> act, std::string_view locKey, std::vector<Value> args) {
  // Only the first argument is used, and an empty list gives an empty value.
  Value argument = args.empty() ? Value() : args.front();
  // For this key the argument is a byte count, which is made readable before it goes into the
  // text.
  if (locKey == kConfirmDownloading) argument = SizeText(argument.ToInt64());
  ShowMessageBox(Loc(locKey, argument), std::move(act));
}

void UILauncher::OnMusic(bool enable) {
  const Ref<AudioSource> music = Part(kLauncherPanel).GetComponent<AudioSource>();
  // The source is optional, unlike the widgets fetched through WidgetAt, so a screen without one
  // is simply silent.
  if (!GameSettings::enableMusic || !music) return;
  music->volume = GameSettings::musicFactor;
  // Music that is already playing is not started again; it only takes on the volume set above.
  if (enable && !music->IsPlaying()) music->Play();
}

}  // namespace quillmoor
