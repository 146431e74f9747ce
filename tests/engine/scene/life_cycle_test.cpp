/*
 * Pins down when component hooks run and what they may do to their own objects. Probes write each
 * hook into a shared journal and then carry out the plan stored under that entry, if there is one;
 * the plan is taken out first, so it runs once. Tests build a family of parent a and child b, plan
 * some interference, step the world and compare the journal. A journal that was not taken keeps
 * its entries, so tests empty it between phases.
 */
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/probe.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/spawn_pool.hpp"

namespace engine {

// Makes Note callable by its name, which the message test relies on.
ENGINE_TYPE(Probe, Component) { type.Message("Note", &Probe::Note); }

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifeCycle : public WorldTest {
 protected:
  /// "a" with the child "b", a probe on each.
  Ref<SceneObject> MakeTemplate() {
    // Dormant, so adding the probes runs none of their hooks until a copy is made.
    const auto root = SceneObject::CreateDormant("a", Scene::Templates());
    root->AddComponent<Probe>();
    Make<Probe>("b", root->GetTransform());
    return root;
  }

  void MakeFamily() {
    a = Make<Probe>("a");
    b = Make<Probe>("b", a->GetTransform());
    // Drops the entries of Created and Enabled, so that a test starts from an empty journal.
    Probe::TakeJournal();
  }

  Ref<Probe> a, b;
};

TEST_F(LifeCycle, HooksRunParentFirstAndInFrameOrder) {
  const auto source = MakeTemplate();
  EXPECT_THAT(Probe::journal, IsEmpty());

  // The first hooks run inside Instantiate, still under the clone's name; the new name shows from
  // the next step on.
  Instantiate(source)->SetName("a");
  EXPECT_THAT(Probe::TakeJournal(), ElementsAre("a(Clone).Created", "a(Clone).Enabled", "b.Created", "b.Enabled"));
  Step();
  // Each phase passes over the whole family before the next one begins. There is no PhysicsTick in
  // the first step, only from the second.
  EXPECT_THAT(Probe::TakeJournal(),
              ElementsAre("a.FirstTick", "b.FirstTick", "a.Tick", "b.Tick", "a.LateTick", "b.LateTick"));
  Step();
  EXPECT_THAT(Probe::journal,
              ElementsAre("a.PhysicsTick", "b.PhysicsTick", "a.Tick", "b.Tick", "a.LateTick", "b.LateTick"));
}

TEST_F(LifeCycle, DeactivatingFromCreatedPutsOffTheRest) {
  // Switching off inside Created holds back a's own Enabled and all of b's hooks. They follow on
  // activation, without a second Created for a.
  Probe::plans["a(Clone).Created"] = [](Probe& probe) { probe.GetObject().SetActive(false); };
  const auto copy = Instantiate(MakeTemplate());
  Step();
  EXPECT_THAT(Probe::TakeJournal(), ElementsAre("a(Clone).Created"));

  copy->SetActive(true);
  EXPECT_THAT(Probe::TakeJournal(), ElementsAre("a(Clone).Enabled", "b.Created", "b.Enabled"));
}

TEST_F(LifeCycle, DestructionWaitsForTheEndOfTheFrameAndHooksStillSeeTheFamily) {
  MakeFamily();
  Probe::plans["b.Disabled"] = [](Probe& probe) { EXPECT_FALSE(probe.IsActiveAndEnabled()); };
  // Both objects must still be reachable while either is being destroyed, so the references are
  // cleared only after the last hook.
  Probe::plans["a.Destroyed"] = Probe::plans["b.Destroyed"] = [&](Probe&) { EXPECT_TRUE(a && b); };
  Destroy(a->GetObject());
  // A second request for the same object must not run its hooks twice.
  Destroy(a->GetObject());
  EXPECT_TRUE(a);

  Step();
  EXPECT_FALSE(a || b);
  EXPECT_THAT(std::span(Probe::journal).last(4), ElementsAre("a.Disabled", "b.Disabled", "a.Destroyed", "b.Destroyed"));
}

TEST_F(LifeCycle, DelayedDestructionFollowsGameTime) {
  MakeFamily();
  // Steps are 0.02 long. The twenty at scale 0 do not count, four more make 0.08, and the fifth
  // passes 0.09. Only the component goes: its object is still a child of a.
  Destroy(b, 0.09f);
  Time::SetScale(0.0f);
  Step(20);
  Time::SetScale(1.0f);
  Step(4);
  EXPECT_TRUE(b);
  Step();
  EXPECT_FALSE(b);
  EXPECT_EQ(a->GetTransform().ChildCount(), 1);
}

TEST_F(LifeCycle, AnyHookMayDestroyItsOwnFamilyAndGoOn) {
  // Called first so that a scene made on demand is already part of the count.
  Scene::Active();
  const std::size_t objects = Object::LiveCount();
  for (const char* hook : {"FirstTick", "PhysicsTick", "Tick", "LateTick", "Disabled", "Destroyed"}) {
    for (const char* who : {"a.", "b."}) {
      SCOPED_TRACE(std::string(who) + hook);
      MakeFamily();
      const Ref<SceneObject> parent = a->GetObject(), child = b->GetObject();
      Probe::plans[std::string(who) + hook] = [&](Probe& probe) {
        // The plan destroys the family from inside one of its own hooks and then still uses the
        // probe, so the object has to stay usable until the hook returns.
        DestroyImmediate(parent);
        EXPECT_EQ(probe.GetTransform().GetPosition(), Vector3::zero);
      };
      // Two steps, because PhysicsTick does not run in the first.
      Step(2);
      // Sets off the Disabled and Destroyed cases, which no step would reach. In the others the
      // family is already gone, and the call must do nothing.
      DestroyImmediate(*who == 'a' ? parent : child);
      // An empty plan list proves that the hook ran; the counts below prove that nothing was
      // destroyed twice or left behind.
      EXPECT_THAT(Probe::plans, IsEmpty());
      EXPECT_EQ(std::ranges::count(Probe::journal, "a.Destroyed"), 1);
      EXPECT_EQ(std::ranges::count(Probe::journal, "b.Destroyed"), 1);
      EXPECT_EQ(Object::LiveCount(), objects);
    }
  }
}

TEST_F(LifeCycle, AnExceptionIsLoggedAndTheFrameGoesOn) {
  MakeFamily();
  // The call through an empty reference throws. Only the rest of a's Tick is lost: b still ticks
  // and a still gets its LateTick.
  Probe::plans["a.Tick"] = [](Probe&) { Ref<Probe>()->Note("never"); };
  Step();
  EXPECT_EQ(log.Take("Null reference"), 1);
  EXPECT_THAT(Probe::journal, ::testing::IsSupersetOf({"b.Tick", "a.LateTick"}));
}

TEST_F(LifeCycle, SwitchingOffAndOnInsideTickDoesNotTickTwice) {
  MakeFamily();
  Probe::plans["a.Tick"] = [](Probe& probe) {
    probe.SetEnabled(false);
    probe.SetEnabled(true);
  };
  Step(2);
  // One tick for each of the two steps, although the component was put back on the schedule in the
  // middle of a pass.
  EXPECT_EQ(std::ranges::count(Probe::journal, "a.Tick"), 2);
  EXPECT_EQ(std::ranges::count(Probe::journal, "a.FirstTick"), 1);
}

TEST_F(LifeCycle, FlickeringComponentsNeitherGrowTheScheduleNorUpsetAPass) {
  MakeFamily();
  const auto flicker = [](Probe& probe) {
    // The last value of i is odd, so the component ends up enabled.
    for (int i = 0; i < 1000; ++i) probe.SetEnabled(i % 2 == 1);
  };
  Probe::plans["a.FirstTick"] = Probe::plans["a.Tick"] = flicker;
  Step(2);
  EXPECT_EQ(std::ranges::count(Probe::journal, "a.Tick"), 2);
  EXPECT_EQ(std::ranges::count(Probe::journal, "b.Tick"), 2);

  // A probe would allocate for its journal entries, so a component of another type is used for the
  // count.
  const Ref<Component> plain = Make<SpawnPool>();
  EXPECT_EQ(CountAllocations([&] {
              for (int i = 0; i < 100'000; ++i) plain->SetEnabled(i % 2 == 1);
            }),
            0u);
}

TEST_F(LifeCycle, KeptObjectsOutliveTheirScene) {
  MakeFamily();
  const auto other = Make<Probe>("other");
  a->GetObject().KeepAcrossLoads();
  DestroyImmediate(Scene::Active());
  EXPECT_FALSE(other);
  // The kept parent takes its child along. A leading slash starts at the roots, so b is not found
  // there alone.
  EXPECT_EQ(SceneObject::Find("/a/b"), &b->GetObject());
  EXPECT_FALSE(SceneObject::Find("/b"));
}

TEST_F(LifeCycle, MessagesCastTheirArgumentStrictly) {
  MakeFamily();
  EXPECT_TRUE(a->GetObject().SendMessage("Note", "Hello"));
  EXPECT_FALSE(a->GetObject().SendMessage("Unknown"));
  // A number does not turn into the string that Note takes: the call is dropped with one error,
  // and the journal shows only the first message.
  a->GetObject().SendMessage("Note", 3);
  EXPECT_EQ(log.TakeErrors().size(), 1u);
  EXPECT_THAT(Probe::journal, ElementsAre("a.Hello"));
}

TEST_F(LifeCycle, PoolReusesAnInstanceUnderItsUniqueName) {
  const auto source = MakeTemplate();
  SpawnPool::Create("FX");
  const auto pool = SpawnPool::Find("FX");
  const auto first = pool->Spawn(source);
  // The hooks of creation run before the pool gives the number, and OnSpawned already sees the
  // final name.
  EXPECT_THAT(Probe::TakeJournal(), ElementsAre("a(Clone).Created", "a(Clone).Enabled", "b.Created", "b.Enabled",
                                                "a(Clone)001.OnSpawned", "b.OnSpawned"));
  EXPECT_EQ(pool->Spawn(source)->GetName(), "a(Clone)002");

  Probe::TakeJournal();
  pool->Despawn(first);
  EXPECT_THAT(Probe::TakeJournal(),
              ElementsAre("a(Clone)001.OnDespawned", "b.OnDespawned", "a(Clone)001.Disabled", "b.Disabled"));
  // The instance is already back in the pool, so this is only logged.
  pool->Despawn(first);
  EXPECT_EQ(log.Take("has not spawned"), 1);

  EXPECT_EQ(pool->Spawn(source, {1, 2, 3}), first);
  EXPECT_EQ(first->GetTransform().GetPosition(), (Vector3{1, 2, 3}));
  pool->DespawnAll();
  // A destroyed instance must not be handed out again, so 002 is next. Its number is not reused
  // either: the following new instance is 003.
  DestroyImmediate(first);
  EXPECT_EQ(pool->Spawn(source)->GetName(), "a(Clone)002");
  EXPECT_EQ(pool->Spawn(source)->GetName(), "a(Clone)003");
}

}  // namespace
}  // namespace engine
