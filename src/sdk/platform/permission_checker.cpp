/*
 * Asks the Android host about each declared permission again and again until none is missing, then
 * destroys its own object and calls onOK. Start creates the component or reuses one that is still
 * at work. Enabling, focus, the timer, the host's answer and Handle all lead to CheckAndHandle,
 * which finishes, waits for consent or asks the user.
 */
#include "sdk/platform/permission_checker.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/host/phone_host.hpp"
#include "engine/host/platform.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {
namespace {

std::string CallHost(std::string_view function, const std::vector<std::string>& arguments = {}) {
  return PhoneHost::Current().CallStatic(PermissionChecker::clsName, function, arguments);
}

}  // namespace

ENGINE_TYPE(PermissionChecker, Component) {
  type.Field("checkInterval", &PermissionChecker::checkInterval)
      .Message("OnPermissionsResult", &PermissionChecker::OnPermissionsResult);
}

void PermissionChecker::Start(Action onStart, Action onOK, OpenPermissionHandler openPermissionHandler) {
  if (!Platform::IsAndroid()) {
    if (onStart) onStart();
    if (onOK) onOK();
    return;
  }

  // A checker still at work keeps its consent and known statuses and only gets new callbacks; a
  // finished one is about to be destroyed and must be replaced.
  if (!instance || instance->finished_) {
    // Inactive at first, so that the hooks find the callbacks in place.
    const Ref<SceneObject> object = SceneObject::Create("PermissionChecker");
    object->SetActive(false);
    instance = object->AddComponent<PermissionChecker>();
  }
  instance->onStart_ = std::move(onStart);
  instance->onOK_ = std::move(onOK);
  instance->openPermissionHandler_ = std::move(openPermissionHandler);
  instance->GetObject().SetActive(true);
}

void PermissionChecker::Created() {
  if (const Action onStart = onStart_) onStart();
}

void PermissionChecker::Enabled() {
  Log::Info("PermissionChecker enabled");
  CheckAndHandle();
}

void PermissionChecker::FocusChanged(bool focused) {
  Log::Info("PermissionChecker focus: {0}", focused);
  if (focused) CheckAndHandle();
}

void PermissionChecker::Tick() {
  if (permissionRequesting_ || willShowPermissionPage_) return;
  sinceLastCheck_ += Time::Delta();
  if (sinceLastCheck_ < checkInterval) return;
  sinceLastCheck_ = 0.0f;
  CheckAndHandle();
}

void PermissionChecker::OnPermissionsResult(const std::string& msg) {
  // Cleared before the check, or RequestPermission would return at once and a permission still
  // denied would not be asked for again.
  permissionRequesting_ = false;
  Log::Info("OnPermissionsResult with MSG: {0}", msg);
  CheckAndHandle();
}

void PermissionChecker::Handle() {
  allowHandle_ = true;
  CheckAndHandle();
}

void PermissionChecker::CheckAndHandle() {
  if (finished_) return;
  if (Check()) return Finish();
  if (!allowHandle_) return;
  // The dialog comes first: with statuses 2 and 1 both flags are set, and the settings page waits
  // until no permission is left at 1.
  HasAny(status_, Status::HasDenied) ? RequestPermission() : OfferPermissionPage();
}

bool PermissionChecker::Check() {
  status_ = Status::AllGranted;
  if (!PhoneHost::IsInstalled()) {
    Log::Error("PermissionChecker did not find java class");
    // Counts as granted, so that onOK still comes and the caller is not held up.
    return true;
  }

  if (permissionDic_.empty()) ListPermissions();
  for (Permission& permission : permissionDic_) {
    if (permission.status == CODE_GRANTED) continue;
    permission.status = Parse<int>(CallHost("getPermissionStatus", {permission.name}));
    if (permission.status == CODE_DENIED_WITHOUT_POP) status_ |= Status::HasDeniedWithoutPop;
    // One permission that can be requested settles the next step, so the rest are not queried in
    // this pass and keep their earlier status.
    if (permission.status == CODE_DENIED) {
      status_ |= Status::HasDenied;
      break;
    }
  }
  return status_ == Status::AllGranted;
}

void PermissionChecker::ListPermissions() {
  const std::string names = CallHost("getPermissions");
  for (const std::string_view name : Split(names, ';')) {
    if (!name.empty()) permissionDic_.push_back({std::string(name)});
  }
}

void PermissionChecker::Finish() {
  // Set before onOK runs, since that callback may call Start, which must then create a new
  // checker.
  finished_ = true;
  Destroy(GetObject());
  if (const Action onOK = onOK_) onOK();
}

void PermissionChecker::RequestPermission() {
  if (permissionRequesting_) return;
  ++requestCnt_;
  CallHost("requestPermission");
  permissionRequesting_ = true;
}

void PermissionChecker::OfferPermissionPage() {
  const OpenPermissionHandler handler = openPermissionHandler_;
  if (!handler) return OpenPermissionPage();
  // Set before the handler runs, since it may call the action at once, and OpenPermissionPage
  // clears the flag.
  willShowPermissionPage_ = true;
  handler({this, &PermissionChecker::OpenPermissionPage});
}

void PermissionChecker::OpenPermissionPage() {
  CallHost("openPermissionPage");
  willShowPermissionPage_ = false;
}

}  // namespace quillmoor
