/*
 * Checks how the battle camera gives way to other cameras and comes back: customised cameras of AI
 * states, a room's entrance shot and the shot after a win. The fixture builds a room with two rigs
 * and a separate director object whose states switch cameras. A shot holds a lock on the room, and
 * leaving a state camera keeps that lock until the battle camera has glided back. The tests
 * therefore watch the lock count together with the camera, the GUI and the order of fades and
 * callbacks.
 */
#include "app/game_manager.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/audio/spatial_listener.hpp"
#include "engine/graphics/camera.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/cameras/room_camera.hpp"
#include "rooms/cameras/room_win_camera.hpp"
#include "support/room_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

// The default clip lasts 3 and the boss clip 5, so a test can tell which of them sets the length
// of a shot. Victory starts inactive, as it is only wanted after a win.
constexpr char kRigs[] = R"(/Entrance:
  RoomCamera:
  /Arm: {ClipPlayer: {defaultClip: {name: sweep, length: 3}, clips: [{name: boss, length: 5}]}}
/Victory:
  active: false
  RoomWinCamera: {playerState: Win}
  /PlayerPos: {position: [5, 2, 5]}
  /CameraRoot: {ClipPlayer: {clips: [{name: orbit, length: 5}]}})";

/// Either kind of state with a camera of its own.
constexpr char kDirector[] = R"(
ClipPlayer: {clips: [{name: idle, length: 1}]}
AIAnimationState: {name: idle, animationWrapMode: Loop}
AIBehaviors: {initialState: Rest, states: [Rest, Shot, Skill]}
/Rest: {CustomizeCameraState: {name: Rest}}
/Shot: {CustomizeCameraState: {name: Shot, customizedCamera: Rig}}
/Skill: {BlankState: {name: Skill, animationStates: /, customizedCamera: Rig}}
)";

class Cameras : public RoomTest {
 protected:
  Cameras() {
    InitRoom(kRigs);
    hero = MakeHero(kSelf, 1);
    Messenger::Broadcast("LoadingTasksAllDone");
    room->Begin();
    camera = GameMainCamera::Instance().camera();
    // Supplies the rig as an in-memory file, which the Shot and Skill states name as their
    // customised camera.
    director = MakeObject(kDirector, {{"common/Rig.yaml", "{position: [9, 9, 9]}"}})->GetComponent<AIBehaviors>();
    Step();
  }

  void Enter(std::string_view state) { director->ChangeActiveState(director->GetStateByName(state)); }

  /// Lets the battle camera finish a glide.
  void Glide() {
    // Enough frames for a glide to end; tests that want one interrupted switch states without
    // calling this.
    for (int frame = 0; frame < 45; ++frame) {
      Step();
      GameMainCamera::Instance().LateStep();
    }
  }

  /// Fades that take no time, and note themselves.
  void ProvideFades() {
    // Calls the continuation inside the slot, so a shot passes its black moment without waiting.
    // The fade-out slot only notes itself and never calls its delegate.
    LuaFunctionHelper::FadeInBlackScreen = [this](Delegate<void()> then) {
      story.push_back("black");
      then();
    };
    LuaFunctionHelper::FadeOutBlackScreen = [this](Delegate<void()>) { story.push_back("clear"); };
  }

  Delegate<void()> NoteDone() {
    return [this] { story.push_back("done"); };
  }

  Ref<Player> hero;
  Ref<Camera> camera;
  Ref<AIBehaviors> director;
  std::vector<std::string> story;
};

TEST_F(Cameras, EveryMixOfPausesAndCustomCamerasEndsUnlocked) {
  const auto over = Count("OnCustomizedCameraOver");
  Enter("Shot");
  EXPECT_EQ(room->lockingTimes(), 1);
  EXPECT_FALSE(camera->IsEnabled());

  // Each shot ends during the glide back from the one before.
  room->Pause();
  Enter("Skill");
  Enter("Shot");
  Enter("Rest");
  // One lock is the pause and three belong to the shots. The first two shots still hold theirs
  // because the next shot began before the glide back was done.
  EXPECT_EQ(room->lockingTimes(), 4);
  EXPECT_TRUE(camera->IsEnabled());
  Glide();
  // The finished glide releases all three shot locks and leaves the pause. The end is reported
  // once, not once for each shot.
  EXPECT_EQ(room->lockingTimes(), 1);
  EXPECT_EQ(*over, 1);
  EXPECT_FALSE(SceneObject::Find("Rig(Clone)"));

  // A glide that ends during the next shot releases only its own lock.
  Enter("Skill");
  Enter("Shot");
  // Pause, Skill and Shot make three locks and this takes away the pause. The glide then releases
  // Skill's lock, which leaves the one of the shot still on screen.
  room->Resume();
  Glide();
  EXPECT_EQ(room->lockingTimes(), 1);
  Enter("Rest");
  Glide();
  EXPECT_EQ(room->lockingTimes(), 0);

  // Without a battle camera there is no glide to wait for, so the lock must go as soon as the
  // state is left.
  GameMainCamera::Instance().SetCamera(nullptr, nullptr);
  Enter("Shot");
  Enter("Rest");
  EXPECT_EQ(room->lockingTimes(), 0) << "with no camera to glide";
  EXPECT_EQ(log.Take("Mismatched"), 0);
}

TEST_F(Cameras, AGlideOfAnEarlierRoomReleasesNoLockOfTheNext) {
  // Detaches the director from its parent so that it lives on when the room is destroyed.
  director->GetTransform().SetParent(nullptr);
  Enter("Shot");
  Enter("Rest");
  // The room goes while the glide back is under way. The next room is never begun, so it keeps one
  // lock of its own, and a late release by the old glide would bring the count to 0.
  DestroyImmediate(room->GetObject());
  InitRoom();
  MakeHero(kSelf, 1);
  Messenger::Broadcast("LoadingTasksAllDone");

  Enter("Shot");
  Enter("Rest");
  Glide();
  EXPECT_EQ(room->lockingTimes(), 1) << "the pause of its initialisation";
}

TEST_F(Cameras, ARoomShotPlaysBetweenTwoFadesForAsLongAsItsDefaultClip) {
  const Ref<RoomCamera> rig = At<RoomCamera>("Entrance");
  // With no fade slot set, the shot is skipped and completion is reported within the call.
  rig->Play("boss", NoteDone());
  EXPECT_THAT(std::exchange(story, {}), ElementsAre("done")) << "without fades";

  ProvideFades();
  rig->Play("boss", NoteDone());
  StepTimers(2.3f);
  EXPECT_THAT(story, ElementsAre("black", "clear"));
  EXPECT_TRUE(At<ClipPlayer>("Arm")->IsPlaying("boss"));
  EXPECT_FALSE(camera->IsEnabled());

  // By 2.5 the shot is over, though the boss clip runs for 5: the default clip of 3 sets the time.
  // Completion is reported while the screen is black, before it clears, so what follows can be set
  // up unseen.
  StepTimers(0.2f);
  EXPECT_THAT(story, ElementsAre("black", "clear", "black", "done", "clear"));
  EXPECT_TRUE(camera->IsEnabled());
  EXPECT_FALSE(rig->GetObject().IsActiveSelf());
}

TEST_F(Cameras, AShotWhoseRigIsDestroyedStillGivesTheScreenBack) {
  ProvideFades();
  At<RoomCamera>("Entrance")->Play("boss", NoteDone());
  DestroyImmediate(At<RoomCamera>("Entrance")->GetObject());
  // Neither the rig nor the slot for the closing fade is left. The shot must still report
  // completion, clear the screen and enable the battle camera.
  LuaFunctionHelper::FadeInBlackScreen = nullptr;
  StepTimers(3);
  EXPECT_THAT(story, ElementsAre("black", "clear", "done", "clear"));
  EXPECT_TRUE(camera->IsEnabled());
}

TEST_F(Cameras, ShotsHideTheGuiAndARoomTakesOverFromItsListener) {
  const auto gui = SceneObject::Create("GUI");
  const auto listener = gui->AddComponent<AudioListener>();
  // On an inactive object the manager does not start the program.
  GameManager::Instance = MakeObject("active: false")->AddComponent<GameManager>();
  GameManager::Instance->InitGui();

  Enter("Shot");
  Enter("Rest");
  EXPECT_FALSE(gui->IsActiveSelf()) << "until the camera has glided back";
  Glide();
  EXPECT_TRUE(gui->IsActiveSelf());

  ProvideFades();
  // A shot may be played without a completion callback.
  At<RoomCamera>("Entrance")->Play("boss", nullptr);
  EXPECT_FALSE(gui->IsActiveSelf());
  StepTimers(2.5f);
  EXPECT_TRUE(gui->IsActiveSelf());

  DestroyImmediate(room->GetObject());
  // Keeps the GUI, and the listener on it, through the change of rooms that follows.
  gui->KeepAcrossLoads();
  InitRoom();
  Step();
  // The room silences the GUI's listener while it exists and hands the role back on destruction.
  EXPECT_FALSE(listener->IsEnabled());
  DestroyImmediate(room->GetObject());
  EXPECT_TRUE(listener->IsEnabled());
}

TEST_F(Cameras, TheWinShotPosesTheHeroAndCompletesOnce) {
  // The clip is chosen by the script from the hero, and only hero 1 gets one.
  RunLua("LuaFunctionHelper.GetHeroWinCameraAnimationName = function(hero) return hero.heroID == 1 and 'orbit' end");
  room->PlayWinCamera(NoteDone());
  Step(5);
  EXPECT_EQ(hero->GetTransform().GetPosition(), Vector3(5, 2, 5));
  EXPECT_TRUE(At<ClipPlayer>("CameraRoot")->IsPlaying("orbit"));
  // The win shot switches off the camera's whole object, where the other shots disable only the
  // component.
  EXPECT_FALSE(camera->GetObject().IsActiveSelf());
  EXPECT_FALSE(room->status.isWinCameraCompleted);

  StepTimers(0.6f);
  EXPECT_TRUE(room->status.isWinCameraCompleted);
  // Entering the Win state again after completion must not report a second time.
  hero->ChangeStateByName("Idle");
  hero->ChangeStateByName("Win");
  StepTimers(11);
  EXPECT_THAT(story, ElementsAre("done"));
}

TEST_F(Cameras, TheWinShotGivesUpOnAnEndlessOrMissingState) {
  // Idle does not end by itself, so only this limit can finish the shot: nothing at 1.9, done by
  // 2.1.
  GameGlobalSettings::Instance->sceneManagementOptions.winCameraMaxTime = 2;
  At<RoomWinCamera>("Victory")->playerState = "Idle";
  room->PlayWinCamera(NoteDone());
  StepTimers(1.9f);
  EXPECT_THAT(story, ElementsAre());
  StepTimers(0.2f);
  EXPECT_THAT(story, ElementsAre("done"));

  At<RoomWinCamera>("Victory")->playerState = "Dance";
  // A state the hero lacks is logged and the shot completes at once, so the caller is not left
  // waiting.
  room->PlayWinCamera(NoteDone());
  EXPECT_THAT(story, ElementsAre("done", "done"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find state [Dance] of player [Hero1(7)]"));
}

}  // namespace
}  // namespace quillmoor
