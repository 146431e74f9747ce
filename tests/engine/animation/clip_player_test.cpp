/*
 * Checks playback of single clips by name: how time advances and wraps, when events fire, how
 * fades blend, and which kinds of property a clip can drive. A figure with a movable arm is
 * stepped in exact fractions of a second, so most positions can be compared without tolerance. A
 * probe on the same object records events and change messages, and can run code from inside a tick
 * or an event. That lets tests interfere with the player while it is working.
 */
#include "engine/animation/clip_player.hpp"

#include "animation_test.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

class ClipProbe : public Component {
 public:
  void Tick() override {
    if (onTick) onTick();
  }
  void OnEvent(const std::string& text) {
    // The text is added before the hook runs, so the hook can decide by what has happened up to
    // and including this event. The hook comes last because it may destroy the probe.
    events += text + " ";
    if (onEvent) onEvent();
  }
  void Animated() { ++changes; }

  float zoom = 0.0f;
  Color tint;
  int changes = 0;
  std::string events;
  std::function<void()> onTick;
  std::function<void()> onEvent;
};

// Clip tracks find fields by these names, and the player reaches the two methods as messages, so a
// renamed entry here also has to change in the clips.
ENGINE_TYPE(ClipProbe, Component) {
  type.Field("zoom", &ClipProbe::zoom).Field("tint", &ClipProbe::tint);
  type.Message("OnEvent", &ClipProbe::OnEvent).Message("Animated", &ClipProbe::Animated);
}

namespace {

class ClipPlayerTest : public AnimationTest {
 protected:
  float Arm() const { return ArmOf(*player); }

  // Declared first because the handles below are initialised from it, in order of declaration.
  Ref<ClipPlayer> player =
      MakeFigure("ClipPlayer: {clips: [figure#swing, figure#idle]}\nClipProbe:")->GetComponent<ClipPlayer>();
  Ref<ClipProbe> probe = player->GetComponent<ClipProbe>();
  Ref<ClipState> swing = player->GetState("swing");
  Ref<ClipState> idle = player->GetState("idle");
};

TEST_F(ClipPlayerTest, TimeAdvancesOnceAFrameAfterEveryTick) {
  std::vector<float> seen;
  probe->onTick = [&] {
    // Playing a clip that already runs does not restart it, so calling this in each tick is
    // harmless.
    player->Play("swing");
    seen.push_back(swing->time);
  };
  swing->speed = 2;
  Step(3);
  // Ticks see the time from before the frame's advance: at speed 2 it grows by 0.25 only after
  // they have run. Three advances make 0.75 and put the arm at 6.
  EXPECT_THAT(seen, testing::ElementsAre(0, 0.25f, 0.5f));
  EXPECT_EQ(Arm(), 6);
}

TEST_F(ClipPlayerTest, APlayOnceClipStopsRewindsAndLeavesItsLastPose) {
  player->Play("swing");
  // Seven frames reach 0.875 s; the eighth reaches the end, stops the clip and rewinds its time,
  // but the arm stays where it was.
  Step(7);
  EXPECT_TRUE(player->IsPlaying("swing"));
  Step();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(swing->time, 0);
  Step();
  EXPECT_EQ(Arm(), 8);
  EXPECT_EQ(probe->events, "start hit end ");
}

TEST_F(ClipPlayerTest, WrappingClipsKeepCountingAndPassEachEventOnce) {
  struct Case {
    ClipWrap wrap;
    float speed;
    float arm;
    const char* events;
  };
  // Fourteen frames are 1.75 s. Looping forwards is then at 0.75 and the arm at 6; looping
  // backwards and swinging back both stand at 0.25, so the arm is at 2. Running backwards passes
  // "end" right after "start", since it wraps at once.
  const Case cases[] = {{ClipWrap::Loop, 1, 6, "start hit end start hit "},
                        {ClipWrap::Loop, -1, 2, "start end hit start end hit "},
                        {ClipWrap::PingPong, 1, 2, "start hit end hit "},
                        {ClipWrap::ClampForever, 1, 8, "start hit end "}};
  for (const auto& [wrap, speed, arm, events] : cases) {
    // Without this stop, Play would go on from the time of the case before.
    player->Stop();
    swing->wrapMode = wrap;
    swing->speed = speed;
    player->Play("swing");
    Step(14);
    EXPECT_TRUE(player->IsPlaying("swing"));
    // The time itself is not wrapped; only the pose and events are taken from its wrapped value.
    EXPECT_EQ(swing->time, 1.75f * speed);
    EXPECT_EQ(Arm(), arm);
    EXPECT_EQ(std::exchange(probe->events, {}), events) << EnumName(wrap) << speed;
  }
}

TEST_F(ClipPlayerTest, ACrossFadeBlendsThenStopsTheOldClipAndKeepsATimeSetAfterIt) {
  player->Play("idle");
  Step(3);
  player->CrossFade("swing", 0.5f);
  // The new time must be set after CrossFade to test that the fade does not reset it.
  swing->time = 0.25f;
  Step(2);
  EXPECT_EQ(swing->time, 0.5f);
  EXPECT_TRUE(player->IsPlaying("idle"));
  EXPECT_EQ(Arm(), -2);  // Halfway between -8 and 4.
  // These two frames complete the 0.5 s, at which point the old clip is stopped and rewound.
  Step(2);
  EXPECT_FALSE(player->IsPlaying("idle"));
  EXPECT_EQ(idle->time, 0);
  EXPECT_EQ(Arm(), 6);
}

TEST_F(ClipPlayerTest, AFadeAfterAClipHasEndedStartsFromItsLastPose) {
  player->Play("swing");
  Step(9);
  player->CrossFade("idle");
  // Divides the default fade into four frames. 0.075 is not exact in binary, so the positions are
  // compared with a tolerance.
  step = 0.075f;
  Step();
  EXPECT_NEAR(Arm(), 4, 1e-4f);  // A quarter of the default 0.3 s, from 8 to -8.
  Step(3);
  EXPECT_NEAR(Arm(), -8, 1e-4f);
}

TEST_F(ClipPlayerTest, SpeedZeroAStoppedClockAndADisabledPlayerAllFreezeWithoutStopping) {
  const std::function<void(bool)> freezes[] = {[&](bool on) { swing->speed = on ? 0.0f : 1.0f; },
                                               [&](bool on) { Time::SetScale(on ? 0.0f : 1.0f); },
                                               [&](bool on) { player->SetEnabled(!on); }};
  // With a default clip set, a player that started afresh on being enabled again would give itself
  // away.
  player->SetDefaultClip(idle->GetClip());
  for (const auto& freeze : freezes) {
    player->Stop();
    player->CrossFade("swing");
    freeze(true);
    // 2.5 s would be enough to finish both the fade and the clip if either still ran.
    Step(20);
    EXPECT_TRUE(player->IsPlaying("swing"));
    EXPECT_EQ(swing->time, 0);
    freeze(false);
    Step();
    EXPECT_EQ(swing->time, 0.125f);
  }
}

// Unlike disabling the component, deactivating the object forgets what was playing. An unknown
// name is logged and refused without disturbing the running clip.
TEST_F(ClipPlayerTest, ReactivationStartsTheDefaultClipAfresh) {
  player->SetDefaultClip(idle->GetClip());
  player->Play("swing");
  Step(2);
  player->GetObject().SetActive(false);
  player->GetObject().SetActive(true);
  EXPECT_FALSE(player->IsPlaying("swing"));
  EXPECT_TRUE(player->IsPlaying("idle"));
  EXPECT_FALSE(player->Play("dance"));
  EXPECT_EQ(log.Take("no clip named \"dance\""), 1);
  EXPECT_TRUE(player->IsPlaying("idle"));
}

TEST_F(ClipPlayerTest, AddedClipsKeepHandlesAndOrderAndReachCopies) {
  const Ref<AnimationClip> swingClip = swing->GetClip();
  player->Play("swing");
  // Adding under a name in use swaps the clip inside the existing state, so old handles stay good
  // and the running state goes on with the new clip.
  player->AddClip(idle->GetClip(), "swing");
  player->AddClip(swingClip, "attack");
  Step();
  EXPECT_EQ(player->GetState("swing"), swing);
  EXPECT_EQ(Arm(), -8);

  const Ref<ClipPlayer> copy = Instantiate(player);
  std::string names;
  for (const auto& state : copy->GetStates()) names += state->GetName() + "=" + state->GetClip()->GetName() + " ";
  EXPECT_EQ(names, "swing=idle idle=idle attack=swing ");
  // The copy's "attack" state still exists but its clip is gone, so playing it must end quietly.
  DestroyImmediate(swingClip);
  copy->Play("attack");
  Step();
  EXPECT_FALSE(copy->IsPlaying());
}

TEST_F(ClipPlayerTest, RunsWithNothingToMoveAndFindsPartsThatComeLater) {
  DestroyImmediate(player->GetTransform().Find("Arm")->GetObject());
  player->Play("swing");
  Step(2);
  SceneObject::Create("Arm", player->GetTransform());
  // Does not rewind: the two frames without an arm count, and four frames in total put the new arm
  // at 4.
  player->Play("swing");
  Step(2);
  EXPECT_EQ(Arm(), 4);
}

TEST_F(ClipPlayerTest, AnEventMayRestartTheClipOrDestroyItsObject) {
  probe->onEvent = [&] {
    if (probe->events.ends_with("end ")) player->Play("swing");
    // The first "end" restarts the clip from inside its own event, and the "hit" of the second
    // round destroys the object. That second "hit" lies after frame twelve and no later than frame
    // fourteen.
    if (probe->events.ends_with("end start hit ")) DestroyImmediate(player->GetObject());
  };
  player->Play("swing");
  Step(12);
  EXPECT_TRUE(player);
  Step(2);
  EXPECT_FALSE(player);
  EXPECT_FALSE(swing);
}

// The clip is read at a quarter of its length. Euler angles are blended as plain numbers, so 720
// degrees give a half turn there. The second Rotation key is a quarter turn with its signs
// reversed; blending must take the short way and give 45 degrees, not the long way round.
TEST_F(ClipPlayerTest, DrivesRotationsFieldsAndActiveFlags) {
  player->AddClip(ImportAsset<AnimationClip>("shot.clip.yaml", {{"shot.clip.yaml", R"(
tracks:
  - {channel: EulerAngles, keys: [[0, 0, 0, 0], [1, 0, 720, 0]]}
  - {path: Arm, channel: Rotation, keys: [[0, 0, 0, 0, 1], [0.5, 0, -0.7071, 0, -0.7071]]}
  - {path: Arm, channel: Active, interpolation: Step, keys: [[0, 1], [0.25, 0]]}
  - {component: ClipProbe, field: zoom, interpolation: Smooth, keys: [[0, 0], [1, 32]]}
  - {component: ClipProbe, field: tint, keys: [[0, 0, 0, 0, 1], [1, 1, 0, 0, 0]]}
)"}}),
                  "shot");
  player->Play("shot");
  Step(2);
  const Ref<Transform> arm = player->GetTransform().Find("Arm");
  EXPECT_TRUE(Near(player->GetTransform().Forward(), Vector3::back));
  EXPECT_NEAR(arm->GetLocalEulerAngles().y, 45, 0.01f);
  EXPECT_FALSE(arm->GetObject().IsActiveSelf());
  EXPECT_EQ(probe->zoom, 5);  // 32 x (3 / 16 - 2 / 64)
  EXPECT_EQ(probe->tint, (Color{0.25f, 0, 0, 0.75f}));
  // One message per driven field and frame: two fields in two frames.
  EXPECT_EQ(probe->changes, 4);
}

TEST_F(ClipPlayerTest, ChangingClipsAllocatesNothingOnceWarm) {
  const auto fight = [&] {
    for (const char* name : {"swing", "idle"}) {
      probe->events.clear();
      player->CrossFade(name);
      Step(5);
    }
  };
  // The first round may grow buffers. Clearing the event text keeps its capacity, so the recording
  // itself does not count in the second.
  fight();
  EXPECT_EQ(CountAllocations(fight), 0u);
}

TEST_F(AnimationTest, ThePackerRefusesFaultyClips) {
  // Pairs a faulty source with part of its complaint. Two keys at the same time already count as
  // out of order.
  const std::pair<const char*, const char*> cases[] = {
      {"tracks: [{keys: [[1, 0], [1, 2]]}]", "order of time"},
      {"tracks: [{keys: [[0, .inf]]}]", "finite"},
      {"tracks: [{path: Arm}]", "needs a key"},
      {"tracks: [{component: ClipProbe, field: zom, keys: [[0, 1]]}]", "no field \"zom\""},
      {"frameRate: 0", "frame rate"},
  };
  for (const auto& [yaml, complaint] : cases) {
    EXPECT_THAT(PackErrors({{"a.clip.yaml", yaml}}),
                testing::AllOf(testing::HasSubstr("a.clip.yaml:1: "), testing::HasSubstr(complaint)));
  }
}

TEST_F(ClipPlayerTest, AColliderFollowsItsAnimatedSize) {
  MakeObject("{SphereCollider: {radius: 1}, ClipPlayer: {defaultClip: blast#swell}}", {{"blast.clips.yaml", R"(
swell: {tracks: [{component: SphereCollider, field: radius, keys: [[0, 1], [1, 5]]}]}
)"}});
  const Ray ray({0, 10, 0}, Vector3::down);
  EXPECT_FLOAT_EQ(Physics::Raycast(ray).value().distance, 9);
  // Half a second brings the radius to 3, so a ray from height 10 hits at 7. The physics shape has
  // to follow the field, not only the component's value.
  Step(4);
  EXPECT_FLOAT_EQ(Physics::Raycast(ray).value().distance, 7);
}

}  // namespace
}  // namespace engine
