/*
 * Runs the PermissionChecker against a scripted phone and checks both what it asks the host and
 * when it reports back. The status map holds what the phone would say, and tests change it between
 * steps as a user would. The checker looks again on a timer, when the game gains focus and when
 * the host delivers a result, and it ends with "ok" once everything is granted.
 */
#include "sdk/platform/permission_checker.hpp"

#include <map>

#include "engine/scene/world.hpp"
#include "sdk/sdk_test.hpp"

namespace quillmoor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class PermissionCheckerTest : public SDKTest {
 protected:
  ScriptedHost& BecomePhone() {
    ScriptedHost& host = BecomeAndroid();
    // The list has empty entries to show that they are skipped. A permission missing from the map
    // is created as 0, so a test that sets nothing has everything granted.
    host.answer = [this](std::string_view function, const ScriptedHost::Arguments& arguments) -> std::string {
      if (function == "getPermissions") return ";storage;;camera";
      return function == "getPermissionStatus" ? std::to_string(status[arguments[0]]) : "";
    };
    return host;
  }

  void Start(PermissionChecker::OpenPermissionHandler confirm = {}) {
    PermissionChecker::Start([this] { heard.push_back("start"); }, [this] { heard.push_back("ok"); }, confirm);
  }

  // As the tests use it, 0 is granted, 1 can still be requested, and 2 can be changed on the
  // settings page alone.
  std::map<std::string, int> status;
  std::vector<std::string> heard;
};

TEST_F(PermissionCheckerTest, OutsideAndroidThereIsNothingToAskFor) {
  Start();
  EXPECT_THAT(heard, ElementsAre("start", "ok"));
  EXPECT_FALSE(PermissionChecker::instance);

  // The platform is Android now, but no host has been installed. That is logged, and the caller
  // still hears "ok" and can go on.
  Platform::SetKind(PlatformKind::Android);
  Start();
  EXPECT_THAT(heard, ElementsAre("start", "ok", "start", "ok"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("PermissionChecker did not find java class"));
}

TEST_F(PermissionCheckerTest, WithEverythingGrantedItReportsOnceAndGoes) {
  BecomePhone();
  Start();
  // The focus change and Handle each check again while the object still exists, yet "ok" must not
  // be reported twice. The step then removes it.
  World::NotifyFocus(true);
  PermissionChecker::instance->Handle();
  Step();
  EXPECT_THAT(heard, ElementsAre("start", "ok"));
  EXPECT_FALSE(SceneObject::Find("PermissionChecker"));
}

TEST_F(PermissionCheckerTest, AsksOnlyAfterTheUserAgreedAndThenWaitsForTheHost) {
  ScriptedHost& host = BecomePhone();
  status = {{"storage", 0}, {"camera", 1}};
  Start();
  EXPECT_THAT(host.TakeCalls(),
              ElementsAre("getPermissions()", "getPermissionStatus(storage)", "getPermissionStatus(camera)"));

  status["storage"] = 1;  // Revoked after it was seen granted, which goes unnoticed.
  // Long enough for one more look, which asks about the camera alone because storage was already
  // seen granted.
  StepSeconds(1.5f);
  EXPECT_THAT(host.TakeCalls(), ElementsAre("getPermissionStatus(camera)"));

  PermissionChecker::instance->Handle();
  EXPECT_THAT(host.TakeCalls(), Contains("requestPermission()"));
  // While the request is open the timer asks nothing, but gaining focus still triggers a check.
  StepSeconds(3.0f);
  EXPECT_THAT(host.calls, IsEmpty());
  World::NotifyFocus(true);
  EXPECT_THAT(host.calls, ElementsAre("getPermissionStatus(camera)"));

  status["camera"] = 0;
  PhoneHost::Deliver("PermissionChecker", "OnPermissionsResult", "done");
  Step();
  EXPECT_THAT(heard, ElementsAre("start", "ok"));
}

TEST_F(PermissionCheckerTest, TheSettingsPageComesAfterTheRequestAndAfterTheCallersConfirmation) {
  ScriptedHost& host = BecomePhone();
  // Camera can still be requested, so Handle does that first, although storage already needs the
  // settings page.
  status = {{"storage", 2}, {"camera", 1}};
  std::vector<PermissionChecker::Action> offers;
  Start([&](PermissionChecker::Action open) { offers.push_back(open); });

  PermissionChecker::instance->Handle();
  EXPECT_THAT(host.TakeCalls(), Contains("requestPermission()"));
  EXPECT_EQ(offers.size(), 0u);

  status["camera"] = 0;
  PermissionChecker::instance->OnPermissionsResult("");
  // Several looks fit into this time, and the caller still gets one offer. The page stays closed
  // until the caller runs the action it was given.
  StepSeconds(3.0f);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_THAT(host.TakeCalls(), Not(Contains("openPermissionPage()")));

  offers[0]();
  EXPECT_THAT(host.calls, ElementsAre("openPermissionPage()"));
  status["storage"] = 0;
  StepSeconds(1.1f);
  EXPECT_THAT(heard, ElementsAre("start", "ok"));
}

}  // namespace
}  // namespace quillmoor
