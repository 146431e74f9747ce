/*
 * Tests three managers against scripted services: local reminders, remote push and the game
 * centre. Each service is installed before its manager is used, and the tests then send pauses,
 * host messages or sign-in answers and look at what reached the service. Reminder delays depend on
 * the time of day, so that fixture first moves the clock to a known weekday and hour. The scripts
 * call the managers through Lua globals, which also covers the bindings.
 */
#include <cstdlib>
#include <ctime>
#include <map>

#include "engine/scene/world.hpp"
#include "engine/script/interpreter.hpp"
#include "sdk/platform/game_center_manager.hpp"
#include "sdk/platform/push_notification_manager.hpp"
#include "sdk/platform/push_service_manager.hpp"
#include "sdk/sdk_test.hpp"
#include "sdk/services/local_notification_service.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

// In seconds, like the recorded delays and intervals.
constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;

/// Keeps what is scheduled: by id, the delay and the interval (0 for a single notification).
class ScriptedNotifications : public LocalNotificationService {
 public:
  void Send(const Notification& sent, Timing) override { scheduled[sent.id] = {sent.delay, 0}; }
  void SendRepeating(const Notification& sent, std::int64_t interval) override {
    scheduled[sent.id] = {sent.delay, interval};
  }
  void Cancel(int id) override { scheduled.erase(id); }
  void CancelAll() override { scheduled.clear(); }
  void SetMainActivityClassName(const std::string&) override {}
  void SetSmallIcon(const std::string&) override {}

  std::map<int, std::pair<std::int64_t, std::int64_t>> scheduled = {{99, {1, 0}}};  ///< Left by an earlier run.
};

class NotificationTest : public WorldTest {
 protected:
  /// It is Tuesday noon, nine hours east of Greenwich.
  NotificationTest() {
    // POSIX counts zones west of Greenwich as positive, so -9 means nine hours ahead of UTC. The C
    // library takes up the change with tzset.
    setenv("TZ", "EAST-9", 1);
    tzset();
    constexpr std::int64_t kWeek = 7 * kDay * 1000;
    // Five days after a Thursday is a Tuesday, and 03:00 UTC is noon nine hours to the east.
    constexpr std::int64_t kFirstSuchNoon = (5 * kDay + 3 * kHour) * 1000;  // 1970 began on a Thursday.
    // The remainder is the time since the last Tuesday noon, so the wait is what is left of the
    // week. At noon exactly it is a full week, which is just as good.
    const std::int64_t wait = kWeek - (Time::UtcMilliseconds() - kFirstSuchNoon) % kWeek;
    Time::SkipClocks(static_cast<double>(wait) / 1000.0);

    LocalNotificationService::Install(service);
    lua.RegisterBindings();
    lua.Globals().Set("manager", Make<PushNotificationManager>());
  }

  // The tripled braces give one literal pair around the fields, so Lua receives a table. The
  // method name is spelled as the binding has it.
  void Add(std::string_view fields) { lua.DoString(Format("manager:AddLocalNotificatoin({{{0}}})", fields)); }

  const std::shared_ptr<ScriptedNotifications> service = std::make_shared<ScriptedNotifications>();
  Interpreter lua;
};

TEST_F(NotificationTest, RemindersAreScheduledForTheirNextTimeWhileTheGameIsPaused) {
  // The fixture began with entry 99 in the service, so setting up has already cancelled what an
  // earlier run left behind.
  EXPECT_THAT(service->scheduled, IsEmpty());
  // Now is Tuesday 12:00, and weekday -1 means every day. 18:30 is 6.5 hours away. 11:59:50 passed
  // ten seconds ago, so it comes in a day less 10 seconds. Tuesday (2) at 11:00 is a week less an
  // hour. Without a weekday the default is Sunday, five days on. Wednesday's midnight is 12 hours
  // ahead, less 100 hours is -88, and a week later that makes 80.
  Add("id = 1, weekday = -1, hour = 18, minute = 30, isRepeat = true");
  Add("id = 2, weekday = -1, hour = 11, minute = 59, second = 50");
  Add("id = 3, weekday = 2, hour = 11, isRepeat = true");
  Add("id = 4, hour = 12");
  Add("id = 5, weekday = 3, hour = -100");

  World::NotifyPause(true);
  // Coming back cancels what the pause scheduled, so no reminder appears during play.
  World::NotifyPause(false);
  EXPECT_THAT(service->scheduled, IsEmpty());

  World::NotifyPause(true);
  EXPECT_THAT(service->scheduled, ElementsAre(Pair(1, Pair(6 * kHour + 1800, kDay)), Pair(2, Pair(kDay - 10, 0)),
                                              Pair(3, Pair(7 * kDay - kHour, 7 * kDay)), Pair(4, Pair(5 * kDay, 0)),
                                              Pair(5, Pair(80 * kHour, 0))));

  // Clearing must drop the reminders themselves as well as what is scheduled, or registering again
  // would bring them back.
  lua.DoString("manager:ClearLocalNotificatoins() manager:RegisterNotificationMessages()");
  EXPECT_THAT(service->scheduled, IsEmpty());
}

TEST_F(NotificationTest, ADailyReminderWithNoTimeOfDayEndsThePass) {
  Add("id = 1, weekday = -1, hour = 13");
  // A day has no hour 24. The error stops the pass there: reminder 1 stays scheduled and 3 is not
  // reached.
  Add("id = 2, weekday = -1, hour = 24");
  Add("id = 3, weekday = -1, hour = 14");
  World::NotifyPause(true);
  EXPECT_THAT(service->scheduled, ElementsAre(testing::Key(1)));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no time of day")));
}

class MockPushService : public RemotePushService {
 public:
  using Text = const std::string&;
  MOCK_METHOD(void, SetDebugMode, (bool), (override));
  MOCK_METHOD(void, Initialize, (Text), (override));
  MOCK_METHOD(void, Stop, (), (override));
  MOCK_METHOD(void, Resume, (), (override));
  MOCK_METHOD(void, NotifyQuitting, (), (override));
  MOCK_METHOD(void, SetTags, (Text), (override));
  MOCK_METHOD(void, SetAlias, (Text), (override));
  MOCK_METHOD(void, SetPushTime, (Text, int, int), (override));
  MOCK_METHOD(void, AddLocalNotification, (const Notification&), (override));
  MOCK_METHOD(void, RemoveLocalNotification, (std::int64_t), (override));
  MOCK_METHOD(void, RemoveHandlers, (Text), (override));

  // Written by hand, not mocked, so that tests can raise a request themselves and StrictMock does
  // not object to the registration. A second handler for the same request replaces the first.
  void AddHandler(Text, Request request, std::function<void(const Arguments&)> handler) override {
    handlers[request] = std::move(handler);
  }

  std::map<Request, std::function<void(const Arguments&)>> handlers;
};

using PushServiceTest = SDKTest;

TEST_F(PushServiceTest, ConnectsOnlyOnAndroidAndLetsGoWhenDestroyed) {
  const auto service = std::make_shared<testing::StrictMock<MockPushService>>();
  RemotePushService::Install(service);
  // No expectation is set yet, so with StrictMock any call to a mocked method from the desktop
  // manager, even on its destruction, fails the test.
  const auto onDesktop = Make<PushServiceManager>();
  Step();
  DestroyImmediate(onDesktop);

  BecomeAndroid();
  // The object's name is how the service and the host address the manager, so the same name
  // returns in Deliver and RemoveHandlers.
  EXPECT_CALL(*service, Initialize("Main Camera"));
  const auto manager = Make<PushServiceManager>("Main Camera");
  Step();
  EXPECT_EQ(service->handlers.size(), 6u);

  EXPECT_CALL(*service, SetTags("a,b"));
  service->handlers[RemotePushService::Request::SetTags]({{"tags", "a,b"}});
  PhoneHost::Deliver("Main Camera", "recvNotification", "sale");
  Step();
  EXPECT_TRUE(log.Contains("recv---notification---sale"));

  EXPECT_CALL(*service, RemoveHandlers("Main Camera"));
  DestroyImmediate(manager);
  // Gives up the installed reference, so the mock is destroyed at the end of the test and its
  // expectations are checked then.
  RemotePushService::Install(nullptr);
}

class ScriptedGameCenter : public GameCenterService {
 public:
  LocalUser GetLocalUser() override { return user; }
  // Holds the answer back until the test gives it, which leaves a time when sign-in has started
  // but not finished. The loading functions answer at once.
  void Authenticate(Done done) override { answerSignIn = std::move(done); }
  void LoadAchievements(Loaded loaded) override { loaded({"First blood"}); }
  void LoadAchievementDescriptions(Loaded loaded) override { loaded({}); }
  void ReportProgress(const std::string& id, double progress, Done) override { Note(id, progress); }
  void ReportScore(const std::string& id, std::int64_t score, Done) override { Note(id, score); }
  void ShowAchievements() override { Note("show", "achievements"); }
  void ShowLeaderboard() override { Note("show", "leaderboard"); }

  LocalUser user;
  Done answerSignIn;
  std::vector<std::string> calls;

 private:
  void Note(const std::string& what, auto value) { calls.push_back(Format("{0} {1}", what, value)); }
};

using GameCenterTest = WorldTest;

TEST_F(GameCenterTest, ReportsCountOnlyOnceThePlayerIsSignedIn) {
  Interpreter lua;
  lua.RegisterBindings();
  lua.Globals().Set("center", Make<GameCenterManager>());
  const auto* signIn = "center:Authenticate(function(ok, user) heard = tostring(ok) .. ' ' .. user.userName end)";
  const auto* report = "center:ReportProgress('a', 12.5) center:ReportScore('b', 2^40) center:ShowLeaderboard()";

  // With no service installed the callback still runs, with false and an empty user name, which
  // leaves the trailing space.
  lua.DoString(signIn);
  EXPECT_EQ(lua.Evaluate<std::string>("return heard"), "false ");

  const auto service = std::make_shared<ScriptedGameCenter>();
  GameCenterService::Install(service);
  lua.DoString(signIn);
  // These come before the sign-in is answered, so they are dropped. They are not queued either:
  // the final list holds one of each.
  lua.DoString(report);
  EXPECT_THAT(service->calls, IsEmpty());

  // The user is set before the answer, because the callback reads the user's name as soon as it
  // runs.
  service->user = {true, "Ada", "G:1", false, {}};
  service->answerSignIn(true);
  EXPECT_EQ(lua.Evaluate<std::string>("return heard"), "true Ada");
  EXPECT_TRUE(log.Contains("*   achievement = First blood"));
  lua.DoString(report);
  // 2^40 does not fit into 32 bits, so the score has to keep its full width on the way from Lua.
  EXPECT_THAT(service->calls, ElementsAre("a 12.5", "b 1099511627776", "show leaderboard"));
}

}  // namespace
}  // namespace quillmoor
