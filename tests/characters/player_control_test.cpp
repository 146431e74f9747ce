/*
 * Checks how the user's hero is steered, picks and keeps targets, and moves the camera, along with
 * the dodging of computer-controlled heroes. Input comes in as touches on a joystick, as a pushed
 * stick or as keys; the hero turns it into movement or into the target of an attack, and the
 * camera follows the hero, its lock and its opponents. Camera, input manager and settings are
 * shared, so a test arranges them before it lets steps pass. Many checks sit just inside and just
 * outside a limit.
 */
#include "characters/player/player_controller.hpp"
#include "characters/player/player_move1.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/host/platform.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "render/camera/camera_target.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "support/hero_test.hpp"
#include "support/widget_test.hpp"

namespace quillmoor {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// Trigger and Bag are both bare objects, so the different ways they affect a held stick can only
// come from which one is selected.
constexpr char kControls[] = R"(
PlayerController:
/JoystickArea:
  Widget: {width: 400, height: 400}
  FlatCollider: {size: [400, 400]}
  UIJoystick: {joystick: Base, thumb: Thumb}
  /Base: {/Thumb: {}}
/Trigger:
/Bag:
)";

class HeroControl : public WithTouches<HeroTest> {
 protected:
  // The hero is created by its member initializer before this body runs. It has to be made movable
  // before any stick input can walk it.
  HeroControl() {
    hero->SetMovable(true);
    Step(5);
  }

  Ref<CameraPositioner> Follow() {
    const auto positioner = camera.camera()->GetComponent<CameraPositioner>();
    camera.SetFollowTarget(hero->GetTransform(), true);
    return positioner;
  }

  // The stick is held only while the attack begins, which is when the target is chosen, and is let
  // go again so that the hero does not walk afterwards.
  Ref<FightableCharacter> Slash(Vector3 stick = Vector3::zero) {
    Push(stick);
    hero->ChangeStateByName("Slash");
    Push(Vector3::zero);
    return hero->GetLockingTarget();
  }

  Vector3 Position() const { return hero->GetTransform().GetPosition().Flat(); }

  Ref<Player> hero = MakeSelf("moveSpeed = 5");
  GameMainCamera& camera = GameMainCamera::Instance();
  InputManager& input = InputManager::Instance();
};

TEST_F(HeroControl, TheJoystickWalksTheHeroAsTheCameraSeesIt) {
  MakeWidgetCamera();
  const Ref<SceneObject> screen = MakeScreen(kControls);
  const auto at = [&](const char* name) { return Ref(&screen->GetTransform().Find(name)->GetObject()); };
  camera.camera()->GetTransform().SetEulerAngles({30, 90, 0});
  Step();
  const auto walked = [&] {
    // One step passes before measuring, so that a change of input or status has taken effect and
    // all ten measured steps count.
    Step();
    const Vector3 start = Position();
    Step(10);
    return Position() - start;
  };

  Press(at("JoystickArea"));
  MoveBy({0, 100});
  // The camera is turned 90 degrees, so pushing up means walking along x. It also looks down by 30
  // degrees, and the full distance of 1 shows that this tilt does not shorten the walk.
  EXPECT_TRUE(Near(walked(), {1, 0, 0}, 0.01f));
  EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vector3::right));
  hero->AddStatus(CharacterStatusMask::Confusing);
  EXPECT_TRUE(Near(walked(), {-1, 0, 0}, 0.01f));

  hero->SetMovable(false);
  EXPECT_TRUE(Near(walked(), Vector3::zero));

  // The finger still holds the stick. Selecting Trigger leaves it held, while selecting Bag lets
  // it go.
  WidgetInput::Select(at("Trigger"));
  EXPECT_TRUE(input.IsDirectionArrowDown());
  WidgetInput::Select(at("Bag"));
  EXPECT_FALSE(input.IsDirectionArrowDown());
  Release();

  Press(at("JoystickArea"));
  MoveBy({100, 0});
  ASSERT_TRUE(input.IsDirectionArrowDown());
  // Locking drops a stick that is already held and also ignores a new press, hence the second
  // touch below.
  PlayerController::current->Lock(true);
  EXPECT_FALSE(input.IsDirectionArrowDown());
  Release();
  Press(at("JoystickArea"));
  MoveBy({100, 0});
  EXPECT_FALSE(input.IsDirectionArrowDown());
}

TEST_F(HeroControl, GamePadsAreOnlyLogged) {
  Platform::SetKind(PlatformKind::IOS);
  Make<PlayerController>();
  Input::SetGamePadNames({"Pad"});
  StepSeconds(1.5f);
  EXPECT_EQ(log.Take("Gamepad Connected"), 1);
  EXPECT_EQ(log.Take("keycode changed"), 180);

  Input::SendKey(KeyCode::FirstPadButton, true);
  // The key stays down for five steps, but its change is logged once and not on every step.
  Step(5);
  EXPECT_EQ(log.Take("keycode changed : 330  with value down:True"), 1);
  EXPECT_EQ(log.Take("keycode changed"), 1);
  Input::SetGamePadNames({});
  StepSeconds(1);
  EXPECT_EQ(log.Take("Gamepad Disconnected"), 1);
}

TEST_F(HeroControl, TheSimpleMoverWalksWhereItsCameraLooks) {
  const auto walker =
      MakeObject("{position: [9, 3, 0], CapsuleController: {center: [0, 1, 0]}, PlayerMove1: {speed: 5}}");
  walker->GetComponent<PlayerMove1>()->cam = MakeObject("rotation: [40, 90, 0]")->GetTransform();
  Input::SendKey(KeyCode::W, true);
  Step();  // The key shows from here on, and the mover has not started yet.
  Step(10);
  // The mover walks 1 unit along x, where its camera faces, and comes down from height 3 to the
  // ground. The camera's tilt of 40 degrees does not slow it.
  EXPECT_TRUE(Near(walker->GetTransform().GetPosition(), {10, 0, 0}, 0.05f));
}

TEST_F(HeroControl, ALockHoldsUntilTheStickPointsAwayOrTheTargetGoes) {
  Preload("Marker");
  const Ref<Player> ahead = MakeFoe({0, 0, 5}), behind = MakeFoe({0, 0, -4});
  Step();
  // The foe ahead is chosen although the one behind is a unit nearer, so direction counts before
  // distance.
  EXPECT_EQ(Slash(), ahead);
  EXPECT_TRUE(hero->isAttacking());

  ahead->SetPosition({5, 0, 0});
  EXPECT_EQ(Slash(Quaternion::Euler({0, 115, 0}) * Vector3::forward), ahead);  // 25 degrees off.
  // The hero turns to the locked foe at 90 degrees, not to the stick at 115.
  EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vector3::right, 0.01f));
  // 235 degrees is 145 away from the locked foe but only 55 from the one behind, so the lock
  // changes over. The marker has to move with it: one is playing, not two.
  EXPECT_EQ(Slash(Quaternion::Euler({0, 235, 0}) * Vector3::forward), behind);
  Step();
  EXPECT_THAT(Playing("Marker"), SizeIs(1));
  EXPECT_THAT(behind->fxList(), SizeIs(1));

  behind->Kill();
  Step(2);
  EXPECT_FALSE(hero->GetLockingTarget());
  EXPECT_THAT(Playing("Marker"), IsEmpty());

  // With nobody in reach the hero turns with the stick.
  ahead->SetPosition({30, 0, 0});
  EXPECT_FALSE(Slash(-Vector3::right));
  EXPECT_TRUE(Near(hero->GetTransform().Forward(), -Vector3::right));
}

TEST_F(HeroControl, AMarkerThatArrivesAfterTheLockWasLetGoIsNotShown) {
  const Ref<Player> foe = MakeFoe({0, 0, 5});
  Step();
  ASSERT_EQ(Slash(), foe);
  // The marker is still loading when the lock is cleared. When it arrives, it must find that
  // nobody wants it any more. The second attack shows that the loaded marker then works normally.
  hero->ClearLastAttackingContext();
  Preload("Marker");
  Step();
  EXPECT_THAT(Playing("Marker"), IsEmpty());

  ASSERT_EQ(Slash(), foe);
  Step();
  EXPECT_THAT(Playing("Marker"), SizeIs(1));
}

TEST_F(HeroControl, ADeadHeroForgetsItsFoesButOnlyTheUsersOwnLetTheCameraGo) {
  Follow();
  const Ref<Player> foe = MakeFoe({0, 0, 5}), other = MakeFoe({5, 0, 0});
  Step();
  ASSERT_EQ(Slash(), foe);
  const auto focus = RoomStatic::FindSceneObject(BaseRoom::SCENE_CAMERA_FOCUS_CENTER, false, false);
  const auto cameraLock = [&] { return focus->GetComponent<CameraTarget>()->lockingTarget(); };
  const Ref<Transform> foeBody = foe->GetTransform();
  ASSERT_EQ(cameraLock(), foeBody);

  // Writes the target directly, without an attack. The other hero's death must clear its own
  // context and leave the user's lock and camera alone.
  other->lastAttackingContext.character = hero;
  other->Kill();
  Step(2);
  EXPECT_FALSE(other->lastAttackingContext.character);
  EXPECT_EQ(cameraLock(), foeBody) << "Another's hero does not hold the user's camera";
  EXPECT_EQ(hero->GetLockingTarget(), foe);

  // Clears the lock made by Slash and then sets only the context, so the death itself is what has
  // to empty it.
  hero->ClearLastAttackingContext();
  hero->lastAttackingContext.character = foe;
  hero->Kill();
  Step(2);
  EXPECT_FALSE(hero->lastAttackingContext.character);
}

TEST_F(HeroControl, ALockForeverEndsAtItsDistanceAndAFixedAttackNeverTurns) {
  const Ref<Player> foe = MakeFoe({0, 0, 5});
  Step();
  ASSERT_EQ(Slash(), foe);
  AutoLockInfo forever{.lockInAngle = 60, .lockInDistance = 8, .forever = true};
  const auto attack = [&](PreAttackDirMode mode, Vector3 foePosition) {
    // The lock settings are passed by pointer, so they live in the test body, which outlasts each
    // call.
    foe->SetPosition(foePosition);
    hero->OnPreAttack(PreAttackContext::Get(mode, &forever));
    return hero->GetLockingTarget();
  };
  // At 7 the foe is within the lock distance of 8 and stays the target. At 12 the lock ends even
  // though it is marked as lasting forever.
  EXPECT_EQ(attack(PreAttackDirMode::Auto, {0, 0, 7}), foe);
  EXPECT_FALSE(attack(PreAttackDirMode::Auto, {0, 0, 12}));

  // The lock was lost just above, so it is set again by hand. A fixed attack keeps that target but
  // leaves the hero facing forward, though the foe now stands to its right.
  hero->lastAttackingContext.character = foe;
  EXPECT_EQ(attack(PreAttackDirMode::Fixed, {3, 0, 0}), foe);
  EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vector3::forward));
}

TEST_F(HeroControl, ARobotReactsToOneNearbyAttackerAndDodgesAwayFromIt) {
  settings.playerAIOptions = {
      .dodgeTargetAvailableFrame = 4, .dodgeResponseFrameMin = 3, .dodgeResponseFrameMax = 4, .dodgeAngleRange = 0};
  const Ref<Player> robot = MakeFoe({0, 0, 0}, "aiEnabled = true"), ally = MakeFoe({-3, 0, 0});
  const Ref<Player> second = MakeHero(12, 1);
  hero->SetPosition({10, 0, 0});
  second->SetPosition({0, 0, 4});
  robot->EnableAI(true);
  const auto attack = [](Ref<Player> attacker) { attacker->ChangeStateByName("Summon"); };

  hero->SetPosition(robot->GetTransform().GetPosition() + Vector3(10, 0, 0));
  // Neither attack concerns the robot: the hero is 10 away and the ally is on its own side. Three
  // steps are as long as the shortest response time, so a reaction would show by now.
  attack(hero);
  attack(ally);
  Step(3);
  EXPECT_FALSE(robot->targetToDodge());

  hero->SetPosition({4, 0, 0});
  attack(hero);
  attack(second);
  // The response comes out at 3 frames, so the hero is offered from the third step. It stays
  // available for 4 frames, the third to the sixth, and is then withdrawn.
  std::vector<bool> offered;
  for (int frame = 0; frame < 8; ++frame) {
    Step();
    offered.push_back(robot->targetToDodge() == hero);
  }
  EXPECT_THAT(offered, ::testing::ElementsAre(false, false, true, true, true, true, false, false));

  attack(second);
  Step(3);
  // Starting the dodge uses up the target. With an angle range of 0 the robot moves straight back
  // from the attacker at z = 4, ending at z = -1.
  robot->ChangeStateByName("Dodge");
  EXPECT_FALSE(robot->targetToDodge());
  Step(10);
  EXPECT_TRUE(Near(robot->GetTransform().GetPosition().Flat(), {0, 0, -1}, 0.02f));

  robot->EnableAI(false);
  attack(second);
  Step(3);
  EXPECT_FALSE(robot->targetToDodge());
}

TEST_F(HeroControl, TheFramingGoesByTheClosestOpponentAndRelaxesInTime) {
  const Ref<CameraPositioner> positioner = Follow();
  const Ref<Player> foe = MakeFoe({0, 0, 17});
  const auto framingAt = [&](float distance, float seconds = 0.6f) {
    foe->SetPosition({0, 0, distance});
    StepSeconds(seconds);
    // Asks for two framings by name and takes Battle when neither holds.
    for (const CameraState state : {CameraState::Idle, CameraState::Normal}) {
      if (positioner->IsInState(state, false)) return state;
    }
    return CameraState::Battle;
  };
  // Battle framing begins below 15 and ends only beyond 20. Between the two the current framing
  // stays, so 17 is Idle at first while 19.9 is still Battle. This gap keeps the camera from
  // flickering when a foe hovers near a limit.
  EXPECT_EQ(framingAt(17), CameraState::Idle);
  EXPECT_EQ(framingAt(14.9f), CameraState::Battle);
  EXPECT_EQ(framingAt(19.9f), CameraState::Battle);
  EXPECT_EQ(framingAt(20.1f), CameraState::Normal);
  // After the battle framing ends, Normal lasts through the first two seconds here and has relaxed
  // to Idle after two more.
  EXPECT_EQ(framingAt(30, 2), CameraState::Normal);
  EXPECT_EQ(framingAt(30, 2), CameraState::Idle);

  hero->ChangeStateByName("Born");
  EXPECT_EQ(framingAt(30), CameraState::Idle);
  // An attack brings Normal framing back even with the foe 30 away, while being born does not.
  hero->ChangeStateByName("Summon");
  EXPECT_EQ(framingAt(30), CameraState::Normal);
}

TEST_F(HeroControl, ARunningHeroTurnsTheCameraToALoneOpponentAfterADelay) {
  const Ref<CameraPositioner> positioner = Follow();
  positioner->runRotOppo.triggerNear = {.triggerDistance = 1, .triggerAngle = 5};
  positioner->runRotOppo.triggerFar = {.triggerDistance = 50, .triggerAngle = 5};
  positioner->runRotOppo.smoothTimeRun = 100;
  RoomStatic::status().lookAtTargetOnRunning = 1;
  MakeFoe({-20, 0, 0});
  input.moveAxis = {1, 0};
  Push(Vector3::right);
  const auto turnsToOpponent = [&](float seconds) {
    StepSeconds(seconds);
    // Stopping the current action makes the camera choose again on the next step, so the result
    // shows the choice at that moment and not one made earlier.
    positioner->StopCurrentAction();
    Step();
    return positioner->curAction() == CameraAction::RunRotOppo;
  };

  // The opponent must have been alone for longer than 0.3 seconds. Until then the camera uses its
  // ordinary turn for running.
  EXPECT_FALSE(turnsToOpponent(0.3f));
  EXPECT_EQ(positioner->curAction(), CameraAction::RunRot);
  EXPECT_TRUE(turnsToOpponent(0.3f));

  // A second opponent counts only once it has been there for as long.
  const Ref<Player> second = MakeFoe({-30, 0, 0});
  EXPECT_TRUE(turnsToOpponent(0.3f));
  // Leaving the field takes the second opponent out of the count, so the camera still turns to the
  // first after 0.6 seconds. Once it is back for that long there are two, and the turn no longer
  // happens.
  second->Deactivate();
  EXPECT_TRUE(turnsToOpponent(0.6f));
  second->Activate();
  EXPECT_FALSE(turnsToOpponent(0.6f));
}

}  // namespace
}  // namespace quillmoor
