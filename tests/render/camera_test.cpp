/*
 * Tests the battle camera as a whole: calls go to the shared GameMainCamera, which drives the
 * CameraPositioner and the other scripts on the fixture's rig, and the results are read from the
 * rig's transform. The constructor sets the camera before the follow target, resets the pose and
 * runs one frame, so each test starts in the idle pose. Time passes only through Frames, and the
 * expected numbers rest on frames of 0.02 s. Distance follows from pitch: the place of the pitch
 * within its range gives the distance at the same place within its own range.
 */
#include "engine/graphics/camera.hpp"
#include "characters/player/player.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "foundation/events/messenger.hpp"
#include "render/camera/camera_settings.hpp"
#include "render/camera/camera_shade.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "support/content.hpp"
#include "support/near.hpp"
#include "support/scenery.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using Action = CameraAction;

// Around a hero at the origin: 11 away at 30 degrees, 12 at 45, and 16 at 60.
constexpr Vector3 kIdle{0, 5.5f, -9.5263f};
// The normal range runs from 30 to 60 degrees and from 10 to 14 away, so its initial 45 degrees,
// half-way, give 12. Battle starts at its maximum of 60 degrees and so gets its full 16.
constexpr Vector3 kNormal{0, 8.4853f, -8.4853f};
constexpr Vector3 kBattle{0, 13.8564f, -8};

// Holds a hero at the origin and a camera rig that follows it. Members are initialized in the
// order of their declaration, before the constructor body uses them.
class BattleCameraTest : public ScriptTest {
 protected:
  BattleCameraTest() {
    main.SetCamera(rig->GetComponent<Camera>(), nullptr);
    main.SetFollowTarget(hero, true);
    main.ResetToInitPosition();
    Frames(1);
  }

  // Steps the world first and the main camera by hand afterwards, so that the camera places itself
  // by what has moved in the same frame. A bare Step would leave the main camera behind.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Step();
      main.LateStep();
    }
  }

  Ref<Transform> Mark(Vector3 position, std::string name = "Mark") {
    Transform& mark = SceneObject::Create(std::move(name))->GetTransform();
    mark.SetPosition(position);
    return mark;
  }

  Vector3 Eye() const { return rig->GetTransform().GetPosition(); }
  float Pitch() const { return rig->GetTransform().GetEulerAngles().x; }
  float Yaw() const { return rig->GetTransform().GetEulerAngles().y; }

  GameMainCamera& main = GameMainCamera::Instance();
  Ref<BaseRoom> room = Make<BaseRoom>("Room");
  Ref<Transform> hero = Mark({}, "Hero");
  // Only the normal and the battle state are given here. Idle keeps its defaults, which the tests
  // show to be 30 degrees in a range of 0 to 60, with distances from 2 to 20.
  Ref<SceneObject> rig = MakeObject(R"(
Camera:
CameraShaker:
CameraPositioner:
  cameraBlockLayer: Default
  stateNormal: {range: [45, 30, 60, 10, 14]}
  stateBattle: {range: [60, 20, 60, 5, 16]}
  runRotOppo: {triggerNear: [2, 60, 40], triggerFar: [10, 30, 20]}
/Shade: {active: false, MeshRenderer: {mesh: quad, materials: {shader: Transparent}}, CameraShade: {targetValue: 0.8}}
)");
  // Must be declared after rig, from which it is initialized, and must not be used once a test has
  // destroyed the rig.
  CameraPositioner& positioner = *rig->GetComponent<CameraPositioner>();
};

TEST_F(BattleCameraTest, EachStateHasItsPoseAndTheWayBetweenThemIsLinear) {
  EXPECT_TRUE(Near(Eye(), kIdle));
  EXPECT_NEAR(Pitch(), 30, 1e-3);

  main.SwitchState(CameraState::Normal);
  // A transition takes 0.2 s, or ten frames, so five are half of it. The six that follow include
  // one to spare.
  Frames(5);
  // Half-way: 37.5 degrees, in the middle of 15 to 60, so in the middle of 6 to 17 away.
  EXPECT_TRUE(Near(Eye(), {0, 7.0008f, -9.1236f}));
  // The state counts as the new one from the start of the transition. Passing true asks for a
  // finished transition as well.
  EXPECT_TRUE(main.IsInState(CameraState::Normal, false));
  EXPECT_FALSE(main.IsInState(CameraState::Normal, true));
  Frames(6);
  EXPECT_TRUE(Near(Eye(), kNormal));
  EXPECT_TRUE(main.IsInState(CameraState::Normal, true));

  main.SwitchState(CameraState::Battle);
  hero->SetPosition({3, 0, 4});
  Frames(11);
  EXPECT_TRUE(Near(Eye(), kBattle + Vector3{3, 0, 4}));
}

TEST_F(BattleCameraTest, ATransitionWaitsForTheLeavingAndTheEnteringDelay) {
  positioner.stateBattle->delayToLeave = 0.5f;
  positioner.stateNormal->delayToEnter = 0.2f;
  main.SwitchState(CameraState::Battle);
  Frames(11);
  main.SwitchState(CameraState::Normal);
  // Both delays add up to 0.7 s, or 35 frames. After 34 the camera has not moved yet, and three
  // more show it on its way down from 60 degrees.
  Frames(34);
  EXPECT_TRUE(Near(Eye(), kBattle));
  Frames(3);
  EXPECT_LT(Pitch(), 59);
}

TEST_F(BattleCameraTest, ACustomStateOutlivesItsOwnerAndHoldsBackOtherStates) {
  // The test keeps no pointer to the state, so the camera has to share its ownership.
  main.StartCustomState(std::make_shared<CameraPositioner::StateData>(
      CameraPositioner::StateData{.range = {.rotXInit = 0, .rotXMax = 0, .disMax = 7}}));
  // The switch is remembered but not carried out: the state is still idle below, and the battle
  // pose comes only when the custom state stops.
  main.SwitchState(CameraState::Battle);
  Frames(11);
  EXPECT_TRUE(Near(Eye(), {0, 0, -7}));
  EXPECT_TRUE(main.IsInState(CameraState::Idle, true));

  main.StopCustomState();
  Frames(11);
  EXPECT_TRUE(Near(Eye(), kBattle));
}

TEST_F(BattleCameraTest, SceneSettingsReplaceTheLensAndAState) {
  const auto settings = MakeObject("CameraSettings: {overrideFov: true, overrideStateBattle: true, newFar: 5}");
  settings->GetComponent<CameraSettings>()->Apply(main.camera());
  EXPECT_EQ(main.camera()->fieldOfView, 45);
  // newFar has a value, but its override is not switched on, so the far plane stays as it was.
  // Likewise only the battle state is replaced.
  EXPECT_EQ(main.camera()->farClipPlane, 1000);
  EXPECT_EQ(positioner.stateBattle->range.rotXInit, 30);
  EXPECT_EQ(positioner.stateNormal->range.rotXInit, 45);
}

TEST_F(BattleCameraTest, AResetLooksAtTheHerosFaceOrBackOrStraightAhead) {
  hero->SetEulerAngles({0, 70, 0});
  // Without a direction of its own, a reset also forgets where the camera was turning to.
  for (const auto [mode, yaw] : {std::pair(CameraInitDirMode::LookToBack, 70),
                                 {CameraInitDirMode::LookToFace, 250},
                                 {CameraInitDirMode::None, 0}}) {
    positioner.initDirMode = mode;
    main.ResetToInitPosition();
    Frames(5);
    EXPECT_NEAR(Yaw(), yaw, 1e-2);
  }
}

TEST_F(BattleCameraTest, DragsAddUpWithinTheRangeAndOverruleTheTurnOfARun) {
  main.DoRunRot(-100);  // At the middle pitch, 0.3 degrees for each unit.
  Frames(1);
  EXPECT_NEAR(Yaw(), 330, 1e-2);

  // Two drags of 20 turn the yaw by 40, from 330 past zero to 10. The pitch would go from 30 to 80
  // but stops at 60, where the distance is 20. The run's turn is dropped, since the drag is still
  // under way.
  main.DoManRot({20, -25});
  main.DoManRot({20, -25});
  main.DoRunRot(100);
  EXPECT_EQ(positioner.curAction(), Action::ManRot);
  Frames(100);
  EXPECT_NEAR(Yaw(), 10, 0.02);
  EXPECT_NEAR(Pitch(), 60, 0.02);
  EXPECT_NEAR(Eye().Magnitude(), 20, 0.01);
  EXPECT_EQ(positioner.curAction(), Action::None);
}

TEST_F(BattleCameraTest, ItTurnsTowardsAnOpponentWhoSlipsOutOfView) {
  EXPECT_FALSE(main.DoRunRotOppo(hero, Mark({-1, 0, 0}), false)) << "too near";
  // This mark is about 5.8 away and 31 degrees off the view. The trigger angle falls from 60
  // degrees at 2 away to 30 at 10 away, and is still about 46 here.
  EXPECT_FALSE(main.DoRunRotOppo(hero, Mark({3, 0, 5}), false)) << "in view";

  // Half-way between the two triggers, so it is brought from 90 degrees to 30. Asking again does not put that off.
  const Ref<Transform> opponent = Mark({-6, 0, 0});
  // The turn begins only after a wait of about half a second. If each call restarted that wait,
  // the yaw would still be 0 three frames after the loop.
  for (int frame = 0; frame < 24; ++frame) {
    EXPECT_TRUE(main.DoRunRotOppo(hero, opponent, false));
    Frames(1);
  }
  EXPECT_NEAR(Yaw(), 0, 1e-3);
  Frames(3);
  EXPECT_GT(Yaw(), 350);
  Frames(200);
  // The opponent is at 270 degrees, and the turn stops 30 degrees short of it.
  EXPECT_NEAR(Yaw(), 300, 0.02);
}

TEST_F(BattleCameraTest, ItFacesANewOpponentAlsoOneStraightAhead) {
  for (int degrees = 0; degrees < 360; degrees += 7) {
    positioner.SetCurRotY(static_cast<float>(degrees), true);
    Frames(1);
    // The mark lies exactly where the camera already looks, so the yaw must stay put for each
    // starting angle. DeltaAngle keeps 359.9 and 0 close together.
    main.DoNewOppoRot(hero, Mark(rig->GetTransform().Forward().Flat() * 3));
    Frames(1);
    ASSERT_NEAR(Math::DeltaAngle(positioner.localEulerAngles().y, static_cast<float>(degrees)), 0, 0.1);
  }
  main.DoNewOppoRot(hero, Mark({5, 0, 0}));
  Frames(100);
  EXPECT_NEAR(Yaw(), 90, 0.02);
}

TEST_F(BattleCameraTest, BattleMovesHoldAndThenReturnToThePoseBeforeTheFirst) {
  // Moves the pitch away from its initial value, so that a return to the saved pose differs from a
  // plain reset.
  main.DoManRot({0, -15});
  Frames(100);
  const Vector3 before = Eye();

  main.StartBattleCamera(BattleCameraArgs{.rotX = 10, .distance = 8, .moveTime = 0.1f, .keepTime = 1});
  Frames(20);
  // Begins while the first move still holds its pose. The pose to return to must remain the one
  // from before the first move, not the 10 degrees and 8 away of that move.
  main.StartBattleCamera(BattleCameraArgs{.rotX = 80, .distance = 4, .moveTime = 0.1f, .keepTime = 1.2f});
  // Moving and holding take 0.1 + 1.2 = 1.3 s, or 65 frames, so the move is still on after 64 and
  // over two frames later. Its 80 degrees also show that the limit of 60 for drags does not apply
  // to it.
  Frames(64);
  EXPECT_EQ(positioner.curAction(), Action::BatCam);
  EXPECT_TRUE(Near(Eye(), {0, 3.9392f, -0.6946f}, 0.02f));
  Frames(2);
  EXPECT_EQ(positioner.curAction(), Action::Restore);
  Frames(100);
  EXPECT_EQ(positioner.curAction(), Action::None);
  EXPECT_TRUE(Near(Eye(), before, 0.02f));
}

TEST_F(BattleCameraTest, ASuspendedCameraStandsStillAndThenCatchesUp) {
  main.SuspendCamera(0.49f);
  hero->SetPosition({10, 0, 0});
  // 25 frames are 0.5 s, just past the 0.49 s of the pause, so the camera is about to move but has
  // not done so. It then catches up within 0.2 s, half of the way in five frames.
  Frames(25);
  EXPECT_TRUE(Near(Eye(), kIdle));
  Frames(5);
  EXPECT_TRUE(Near(Eye(), kIdle + Vector3{5, 0, 0}));
  Frames(7);
  EXPECT_TRUE(Near(Eye(), kIdle + Vector3{10, 0, 0}));
  EXPECT_EQ(positioner.curAction(), Action::None);
}

TEST_F(BattleCameraTest, TheWinRotationRunsInRealTimeAndOverrulesEverythingElse) {
  main.StartWinRotate();
  main.DoManRot({90, 0});
  main.SuspendCamera(5);
  Time::SetScale(0.25f);
  // 50 frames are one second of real time and turn the camera by 10 degrees, although only a
  // quarter of a second passes in game time. The drag of 90 and the pause have no effect.
  Frames(50);
  EXPECT_NEAR(Yaw(), 10, 1e-2);
  // A scale of zero is the exception to real time: the rotation stands still.
  Time::SetScale(0);
  Frames(50);
  EXPECT_NEAR(Yaw(), 10, 1e-2);
}

TEST_F(BattleCameraTest, AWallPullsTheCameraInUntilItNextTurns) {
  const Ref<SceneObject> body = SceneObject::Create("Player");
  body->SetActive(false);
  const Ref<Player> player = body->AddComponent<Player>();
  player->playerData.playerID = 7;
  player->SetHeroSlotIndex(1);
  RoomStatic::SetSelfPlayerID(7);
  RoomStatic::AddCharacter(player);

  // The ray meets it 6 from the hero, and the middle pitch gives the middle of 2 and 6.
  const Ref<BoxCollider> wall = MakeBox({0, 0, -5.6962f}, {20, 20, 1});
  Frames(1);
  EXPECT_NEAR(Eye().Magnitude(), 4, 1e-2);

  wall->SetEnabled(false);
  Frames(5);
  EXPECT_NEAR(Eye().Magnitude(), 4, 1e-2);
  // Even the smallest turn makes the camera measure again. Without one it stays at 4 although the
  // wall is gone.
  main.DoRunRot(1);
  Frames(1);
  EXPECT_NEAR(Eye().Magnitude(), 11, 1e-2);
}

TEST_F(BattleCameraTest, TheFocusLeansTowardsALockedEnemyButNeverPastTheMiddle) {
  const Ref<Transform> enemy = Mark({10, 0, 0});
  main.SetLockingTarget(enemy);
  // The focus moves 2 units per second and stops at 3, or at half of the way to the enemy if that
  // is less. At 10 away the limit is 3; at 4 away it is 2.
  Frames(50);
  EXPECT_NEAR(Eye().x, 2, 1e-3);
  Frames(50);
  EXPECT_NEAR(Eye().x, 3, 1e-3);
  enemy->SetPosition({4, 0, 0});
  Frames(50);
  EXPECT_NEAR(Eye().x, 2, 1e-3);
  // A destroyed enemy counts as none, so the focus returns to the hero at the same speed: 2 units
  // in 50 frames, plus one to spare.
  DestroyImmediate(enemy->GetObject());
  Frames(51);
  EXPECT_NEAR(Eye().x, 0, 1e-3);
}

TEST_F(BattleCameraTest, AShakeStaysWithinItsExtentsAndWaitsOutAPause) {
  Time::SetScale(0);
  main.Shake(CameraShakeIntensity::Weak);
  // None of the shake is used up while the scale is zero, so it plays in full afterwards.
  Frames(20);
  EXPECT_TRUE(Near(Eye(), kIdle));

  Time::SetScale(1);
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1);
    // The extents apply along the camera's own axes, so the offset is turned into its local space
    // before it is measured.
    const Vector3 offset = Abs(rig->GetTransform().InverseTransformDirection(Eye() - kIdle));
    EXPECT_LE(std::max({offset.x, offset.y, offset.z}), 0.1001f);
    EXPECT_GT(offset.Magnitude(), 1e-3);
    EXPECT_NEAR(Pitch(), 30, 1e-3);
  }
  Frames(2);
  EXPECT_TRUE(Near(Eye(), kIdle));
}

TEST_F(BattleCameraTest, AShadeThatWasSavedInactiveShowsFromItsFirstBegin) {
  SceneObject& shade = rig->GetTransform().Find("Shade")->GetObject();
  const auto alpha = [&] { return shade.GetComponent<Renderer>()->GetSharedMaterial()->GetFloat("_Alpha"); };
  main.StartShade(0.15f);
  Frames(4);
  EXPECT_TRUE(shade.IsActiveSelf());
  // Four frames are 0.08 s, which brings the shade to 0.8 of its targetValue, itself 0.8.
  EXPECT_NEAR(alpha(), 0.8f * 0.8f, 1e-4);

  // A shade that is already showing is not extended. After six frames 0.03 s of the first 0.15 s
  // are left and the alpha is down to 0.3 of its target; after eight the object is inactive again.
  main.StartShade(10);
  Frames(2);
  EXPECT_NEAR(alpha(), 0.8f * 0.3f, 1e-4);
  Frames(2);
  EXPECT_FALSE(shade.IsActiveSelf());
  EXPECT_EQ(alpha(), 0);
}

TEST_F(BattleCameraTest, AFreeMoveGoesHoldsAndReturns) {
  Mark({20, 0, 0}, "Gate");
  main.StartFreeMoveByPath("Gate", 1, true);
  Frames(25);
  // The move takes 1 s, so 25 frames are half of the way to the gate. The camera keeps its idle
  // offset from the moving point.
  EXPECT_TRUE(Near(Eye(), kIdle + Vector3{10, 0, 0}));
  Frames(50);
  EXPECT_TRUE(Near(Eye(), kIdle + Vector3{20, 0, 0}));

  main.StopFreeMove(0.5f);
  Frames(20);
  // The camera has been on its way back for 20 of 25 frames. A second stop must not start the
  // return anew with its longer time.
  main.StopFreeMove(5);
  EXPECT_TRUE(main.isInFreeMoveMode());
  EXPECT_FALSE(main.isValid());
  Frames(6);
  EXPECT_TRUE(main.isValid());
  EXPECT_TRUE(Near(Eye(), kIdle));
}

TEST_F(BattleCameraTest, ARecoveryAnnouncesItselfAtOnceAndMayStartAnotherWhenItEnds) {
  int announced = 0, completed = 0;
  Messenger::AddListener("CameraAnimationStop", [&] { ++announced; });
  const Ref<Transform> shot = Mark({0, 30, 0});
  // The first recovery's callback starts the second from the same mark, so the camera must be
  // ready for a new recovery while it is still finishing the old one.
  main.RecoverFrom(*shot, [&] { main.RecoverFrom(*shot, [&] { ++completed; }); });
  EXPECT_EQ(announced, 1);
  Frames(20);
  EXPECT_TRUE(Near(Eye(), Lerp(Vector3{0, 30, 0}, kIdle, 0.5f)));
  // A recovery lasts 0.8 s, or 40 frames. The count reaches 42 here, so the second one has been
  // announced but not completed.
  Frames(22);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(completed, 0);
  Frames(41);
  EXPECT_EQ(completed, 1);
}

TEST_F(BattleCameraTest, AForcedTargetIgnoresHeroSwitches) {
  // A target given to SetCamera is a forced one and wins over SetFollowTarget. The fixture passes
  // nullptr there, which leaves the hero free to be followed.
  main.SetCamera(main.camera(), Mark({5, 0, 0}));
  main.SetFollowTarget(hero, true);
  Frames(1);
  EXPECT_TRUE(Near(Eye(), kIdle + Vector3{5, 0, 0}));
}

TEST_F(BattleCameraTest, ARenderTargetIsFilledAtOnceAndFreezesTheViewTwoStepsLater) {
  Camera& camera = *main.camera();
  const auto texture = MakeAsset<RenderTexture>();
  main.SetRenderTarget(texture);
  EXPECT_GT(texture->writeCount, 0u);
  // The texture already has content, but the camera goes on drawing to the screen for this frame.
  // Only the next one disables it and attaches the texture.
  Frames(1);
  EXPECT_TRUE(camera.IsEnabled() && !camera.targetTexture);
  Frames(1);
  EXPECT_TRUE(!camera.IsEnabled() && camera.targetTexture == texture);
  main.SetRenderTarget(nullptr);
  EXPECT_TRUE(camera.IsEnabled() && !camera.targetTexture);
}

TEST_F(BattleCameraTest, ScriptsDriveItAndEveryCallSurvivesTheCamerasEnd) {
  SetGlobal("hero", hero);
  RunLua(R"(
    main = GameMainCamera.Instance
    main.onCameraChanged = function(camera) changedTo = camera or "none" end
    main:EnableZoom(false)
    assert(main.lockZoom and main.isValid and main.camera ~= nil)
    main:SwitchState(2)
    assert(main:IsInState(2, false))
  )");
  // The Lua globals main and changedTo live on between the two scripts, so the second one calls
  // the same object with its camera gone.
  DestroyImmediate(rig);
  RunLua(R"(
    main:SetCamera(nil, nil)
    assert(changedTo == "none" and not main.isValid and not main:IsInState(2, false))
    main:Shake(1) main:StartShade(1) main:SuspendCamera(1) main:SetEnabled(true) main:SetVisible(true)
    main:StartFreeMove(hero, 1, true) main:StopFreeMove(1) main:RecoverFrom(hero, nil) main:ResetToInitPosition()
    main:DoManRot(Vector2(1, 1)) main:StartBattleCamera(nil) main:SetRenderTarget(nil) main:LateStep()
    main:MotionBlur(Vector3(0, 0, 0), 1) main:OnSetCharacterMaterials(nil) main:StartCustomState(nil)
    assert(not main.isInFreeMoveMode)
  )");
}

TEST_F(BattleCameraTest, FollowingAllocatesNothing) {
  EXPECT_EQ(CountAllocations([&] {
              main.SwitchState(CameraState::Battle);
              main.DoManRot({5, 5});
              main.Shake(CameraShakeIntensity::Strong);
              // Called directly instead of through Step, so that only the camera's own work is
              // counted and not that of the whole world.
              positioner.LateTick();
              main.LateStep();
            }),
            0u);
}

}  // namespace
}  // namespace quillmoor
