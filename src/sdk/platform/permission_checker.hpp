#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Sees to it that the app holds the Android permissions that its host declares, and then destroys itself.
/// It looks every second and whenever the app regains focus, but asks the user nothing before `Handle` is called.
class PermissionChecker : public Component {
 public:
  using Action = Delegate<void()>;
  /// Lets the caller confirm first; it is given the action that opens the system's settings page.
  using OpenPermissionHandler = Delegate<void(Action)>;

  enum class Status { AllGranted = 0, HasDenied = 1, HasDeniedWithoutPop = 2 };

  // What the host says about one permission.
  static constexpr int CODE_GRANTED = 0;
  static constexpr int CODE_DENIED = 1;
  static constexpr int CODE_DENIED_WITHOUT_POP = 2;
  static constexpr std::string_view clsName = "com.quillmoor.sdk.PermissionManager";

  static inline Ref<PermissionChecker> instance;

  /// Each callback may be empty. `onOK` comes once, inside this call when nothing is missing or this is not Android.
  static void Start(Action onStart, Action onOK, OpenPermissionHandler openPermissionHandler);

  /// The user has agreed: from now on, ask for what is missing.
  void Handle();
  /// True when everything is granted. A permission that has been seen granted is not asked about again.
  bool Check();
  /// The host calls this by name once the user has answered a request.
  void OnPermissionsResult(const std::string& msg);

  int requestCnt() const { return requestCnt_; }

  void Created() override;
  void Enabled() override;
  void FocusChanged(bool focused) override;
  void Tick() override;

  float checkInterval = 1.0f;  ///< Seconds.

 private:
  struct Permission {
    std::string name;
    int status = CODE_DENIED;
  };

  void CheckAndHandle();
  void ListPermissions();
  void Finish();
  void RequestPermission();
  void OfferPermissionPage();
  void OpenPermissionPage();

  Action onStart_;
  Action onOK_;
  OpenPermissionHandler openPermissionHandler_;

  std::vector<Permission> permissionDic_;
  Status status_ = Status::AllGranted;
  bool allowHandle_ = false;
  bool permissionRequesting_ = false;    ///< The system's dialog is open.
  bool willShowPermissionPage_ = false;  ///< The caller's confirmation is open.
  bool finished_ = false;                ///< Destruction is deferred, and until then more checks can come.
  int requestCnt_ = 0;
  float sinceLastCheck_ = 0.0f;
};
ENGINE_FLAGS(PermissionChecker::Status);

}  // namespace quillmoor
