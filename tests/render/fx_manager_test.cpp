/*
 * Plays one small template through the shared FXManager and checks where the instance goes, what
 * it follows, who ends it and whether its record returns. The fixture resets the manager and the
 * pool of FXInfo records, and Play keeps the latest instance in `last`. The first play comes back
 * empty while the template loads, so tests call Preload unless the late arrival is the point.
 * Tests that call manager.Update by hand choose when a bound effect catches up with its owner. The
 * owner's ResourceOwner lists its effects, and the pooling test checks that this list lets go of
 * what has passed to another owner.
 */
#include "render/effects/fx_manager.hpp"

#include "characters/entity/character.hpp"
#include "content/resources/resource_owner.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/pools/object_pool.hpp"
#include "foundation/settings/game_settings.hpp"
#include "rooms/room/room_static.hpp"
#include "support/near.hpp"
#include "support/resource_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

BaseFX Spark(FXBindType bindType = FXBindType::Actor, std::string bone = {}) {
  BaseFX fx;
  // At 24 characters the name is too long for the inline buffer of the common std::string
  // libraries, so a copy of it would show in the test that counts allocations.
  fx.stateFXName = "a_spark_with_a_long_name";
  fx.bindType = bindType;
  fx.bindRotation = true;
  fx.bindBoneName = std::move(bone);
  fx.translate = {0, 0, 1};
  return fx;
}

class FXManagerTest : public ResourceTest {
 protected:
  FXManagerTest() {
    // The manager and its spare records as its first use leaves them, whatever an earlier test played or gave back.
    FXManager::Instance() = FXManager();
    // After Clear and Warmup the pool is back at DEFAULT_POOL_SIZE records, so a lower count later
    // means that a request has not returned its record.
    ObjectPool<FXInfo>::Clear();
    ObjectPool<FXInfo>::Warmup(FXManager::DEFAULT_POOL_SIZE);
    InstallPackage({{"effect/a_spark_with_a_long_name.yaml", "scale: 3"}});
    GameSettings::playFX = true;
  }

  /// None while the template is loading; `last` gets the instance when it comes.
  Ref<SceneObject> Play(FXRequest request) {
    last = nullptr;
    manager.Play(std::move(request), [this](Ref<SceneObject> instance) { last = instance; });
    return last;
  }
  Ref<SceneObject> Play(const BaseFX& fx) { return Play(fx.ExportFXInfo(owner, false)); }

  void Preload() {
    ASSERT_TRUE(Play(Spark()) || StepUntil([&] { return last.Id() != 0; }));
  }
  void UsePool() {
    GameSettings::fxUsePool = true;
    pool = SpawnPool::Create("FX");
  }
  static Vector3 PlaceOf(Ref<SceneObject> object) { return object->GetTransform().GetPosition(); }
  const std::vector<Ref<SceneObject>>& Listed() const { return owner->GetComponent<ResourceOwner>()->fxList(); }

  // Stays valid although the constructor resets the manager afterwards, as the reset assigns to
  // the same object.
  FXManager& manager = FXManager::Instance();
  Ref<SceneObject> owner = MakeObject("{ResourceOwner: , /Arm: {/Hand: {position: [0, 2, 0]}}}");
  Ref<SceneObject> last;
  Ref<SpawnPool> pool;
};

// The offset is (0, 0, 1). A full binding turns it by 180 degrees at x = 10, to (10, 0, -1);
// ActorRotateOnce keeps the first turn of 90 degrees but follows the place, to (10 + 1, 0, 0);
// ActorOnce stays at (1, 0, 0). The bone adds 2 to y.
TEST_F(FXManagerTest, EachBindingFollowsAsFarAsItSays) {
  struct Case {
    FXBindType type;
    bool bindRotation;
    Vector3 place;
    float yaw;
    bool follows;
  };
  // Placed with the owner at the origin facing +x, and stepped again with it at x = 10 facing -z.
  const Case cases[] = {
      {FXBindType::Actor, true, {10, 0, -1}, 180, true},
      {FXBindType::Actor, false, {10, 0, 1}, 0, true},
      {FXBindType::ActorOnce, true, {1, 0, 0}, 90, false},
      {FXBindType::ActorRotateOnce, true, {11, 0, 0}, 90, true},
      {FXBindType::Bone, true, {10, 2, -1}, 180, true},
      {FXBindType::BoneOnce, false, {0, 2, 1}, 0, false},
      {FXBindType::BoneRotateOnce, true, {11, 2, 0}, 90, true},
  };
  Preload();
  for (const Case& each : cases) {
    SCOPED_TRACE(Format("{0} {1}", each.type, each.bindRotation));
    BaseFX fx = Spark(each.type, "Arm/Hand");
    fx.bindRotation = each.bindRotation;
    owner->GetTransform().SetPose({}, Quaternion::Euler(0, 90, 0));
    const Ref<SceneObject> instance = Play(fx);
    // This update belongs to the first pose and the next one to the second, so what changes in
    // between is what the effect follows.
    manager.Update();
    owner->GetTransform().SetPose({10, 0, 0}, Quaternion::Euler(0, 180, 0));
    manager.Update();

    EXPECT_TRUE(Near(PlaceOf(instance), each.place));
    EXPECT_NEAR(instance->GetTransform().GetEulerAngles().y, each.yaw, 1e-2);
    EXPECT_EQ(static_cast<bool>(manager.GetFxPlayFXInfo(instance)), each.follows);
    EXPECT_FALSE(instance->GetTransform().GetParent());
  }
}

TEST_F(FXManagerTest, AMissingBoneFallsBackOnTheSecondNameAndThenOnTheWorld) {
  Preload();
  owner->GetTransform().SetPosition({5, 0, 0});
  BaseFX fx = Spark(FXBindType::Bone, "Hand");
  // "Hand" alone is not found, since it is a child of Arm and needs its path. The effect then
  // stands at its bare offset and not at the owner's x = 5.
  const Ref<SceneObject> lost = Play(fx);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find bone [Hand] and [] in game object [Template(Clone)]"));
  fx.bindBoneName2 = "Arm/Hand";
  const Ref<SceneObject> found = Play(fx);
  manager.Update();

  EXPECT_TRUE(Near(PlaceOf(lost), {0, 0, 1}));
  EXPECT_TRUE(Near(PlaceOf(found), {5, 2, 1}));
}

TEST_F(FXManagerTest, ScaleComesFromTheRecordAndTheCharacterUnlessItIsInvalid) {
  Preload();
  owner->SetActive(false);
  owner->AddComponent<Character>()->fxScale = {2, 2, 2};
  BaseFX fx = Spark();
  fx.scale = {1, 2, 4};
  EXPECT_TRUE(Near(Play(fx)->GetTransform().GetLocalScale(), {2, 4, 8}));
  EXPECT_TRUE(Near(Play(fx.ExportFXInfo(owner, true))->GetTransform().GetLocalScale(), {1, 2, 4}));
  // A scale with a zero in it is dropped as a whole, and the template's own 3 stays, without the
  // character's factor of 2.
  fx.scale.y = 0;
  EXPECT_TRUE(Near(Play(fx)->GetTransform().GetLocalScale(), {3, 3, 3}));
}

TEST_F(FXManagerTest, EffectsStopWithTheirOwnerWhetherTheyCameLateOrAtOnce) {
  EXPECT_FALSE(Play(Spark(FXBindType::BoneOnce, "Arm")));
  ASSERT_TRUE(StepUntil([&] { return last.Id() != 0; }));
  const Ref<SceneObject> late = last;
  const Ref<SceneObject> prompt = Play(Spark());
  EXPECT_THAT(Listed(), ElementsAre(late, prompt));

  DestroyImmediate(owner);
  Step();
  EXPECT_FALSE(late || prompt);
}

TEST_F(FXManagerTest, AnEffectThatComesAfterItsOwnerHasGoneIsHandedOverAndStopped) {
  Play(Spark());
  DestroyImmediate(owner);
  ASSERT_TRUE(StepUntil([&] { return last.Id() != 0; }));
  Step();
  EXPECT_FALSE(last);
}

TEST_F(FXManagerTest, NobodyIsCalledAndNoRequestIsLostWhenNothingCanBePlayed) {
  BaseFX missing = Spark();
  missing.stateFXName = "missing";
  Play(missing);
  Play(BaseFX());
  GameSettings::playFX = false;
  Play(Spark());
  ASSERT_TRUE(WaitUntil([] { return ObjectPool<FXInfo>::size() == FXManager::DEFAULT_POOL_SIZE; }));
  EXPECT_EQ(last.Id(), 0u);
  log.Take("missing");

  GameSettings::playFX = true;
  Play(Spark());
  DestroyImmediate(resources);
  Play(Spark());
  manager.Update();
  EXPECT_EQ(ObjectPool<FXInfo>::size(), FXManager::DEFAULT_POOL_SIZE);
}

TEST_F(FXManagerTest, AKeptRequestCannotSteerTheNextEffect) {
  Preload();
  FXRequest request = Spark().ExportFXInfo(owner, false);
  const Ref<FXInfo> kept = request.Keep();
  const FXInfo* record = kept.Get();
  const Ref<SceneObject> first = Play(std::move(request));
  manager.Update();
  FXInfo::StopFollowing(kept);
  // This update takes the record back, and the next Play gets it again, as the comparison with
  // `record` proves. `kept` then points to a record in its second use and must count as stale.
  manager.Update();

  const Ref<SceneObject> second = Play(Spark());
  ASSERT_EQ(manager.GetFxPlayFXInfo(second).Get(), record);
  FXInfo::StopFollowing(kept);
  owner->GetTransform().SetPosition({7, 0, 0});
  manager.Update();
  EXPECT_TRUE(Near(PlaceOf(first), {0, 0, 1}));
  EXPECT_TRUE(Near(PlaceOf(second), {7, 0, 1}));
}

TEST_F(FXManagerTest, AnOwnerNeverStopsAnInstanceThatThePoolHasHandedOn) {
  UsePool();
  Preload();
  manager.Stop(last);
  const Ref<SceneObject> heir = MakeObject("ResourceOwner:");

  // Both ways back are tried: first the manager's own Stop, then a Despawn straight into the pool,
  // past the manager.
  for (const bool byThePool : {false, true}) {
    const Ref<SceneObject> instance = Play(Spark(FXBindType::ActorOnce));
    manager.Update();
    manager.Update();
    byThePool ? pool->Despawn(instance) : manager.Stop(instance);
    ASSERT_EQ(Play(Spark().ExportFXInfo(heir, false)), instance);
    EXPECT_THAT(Listed(), IsEmpty());

    heir->GetComponent<ResourceOwner>()->ClearFXs();
    Step();
    EXPECT_TRUE(instance && !pool->IsSpawned(instance));
  }
}

TEST_F(FXManagerTest, EffectsThatEndThemselvesDoNotPileUpOnTheirOwner) {
  Preload();
  for (int i = 0; i < 5; ++i) {
    // Destroyed without a call to the manager, so the owner's list has to shed its dead entries by
    // itself.
    DestroyImmediate(last);
    Play(Spark());
  }
  EXPECT_THAT(Listed(), ElementsAre(last));
}

TEST_F(FXManagerTest, ACallbackMayStopItsEffectAndPlayAnother) {
  manager.Play(Spark().ExportFXInfo(owner, false), owner->GetTransform(), [&](Ref<SceneObject> instance) {
    EXPECT_EQ(instance->GetTransform().GetParent(), &owner->GetTransform());
    // The callback runs inside the manager's work, which must bear being entered again before it
    // is finished.
    manager.Stop(instance);
    Play(Spark());
  });
  ASSERT_TRUE(StepUntil([&] { return last.Id() != 0; }));
  EXPECT_THAT(Listed(), ElementsAre(last));
}

TEST_F(FXManagerTest, PlayingACachedEffectFromThePoolAllocatesNothing) {
  Make<BaseRoom>("Room");
  UsePool();
  Preload();
  const BaseFX bound = Spark(FXBindType::Bone, "Arm/Hand");
  const auto playBoth = [&] {
    const Ref<SceneObject> following = Play(bound);
    const Ref<SceneObject> placed = Play(bound.ExportFXInfo(nullptr, false));
    manager.Update();
    manager.Stop(following);
    manager.Stop(placed);
    manager.Update();
  };
  // The warm-up lets buffers and pools grow to their final size first; Step stays outside the
  // counted part.
  for (int warmUp = 0; warmUp < 20; ++warmUp) {
    playBoth();
    Step();
  }
  EXPECT_EQ(CountAllocations(playBoth), 0u);
  EXPECT_TRUE(last);
}

}  // namespace
}  // namespace quillmoor
