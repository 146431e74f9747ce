/*
 * Exercises the helpers that attach, search, measure and walk a tree of scene objects, and two
 * small timed components. The trees are built from short text descriptions in which a key with a
 * leading slash makes a child. Several helpers look alike but differ on whether they include the
 * start object or inactive ones, and the expectations pin those differences. The component tests
 * move time forward with Step, so the delays are counted in frames of a known length.
 */
#include "foundation/components/small_components.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "support/content.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using Hierarchy = WorldTest;

TEST_F(Hierarchy, AttachingResetsThePoseAndScalesByMode) {
  const auto parent = MakeObject("{position: [1, 2, 3], scale: [4, 4, 4]}");
  using enum AttachScaleMode;
  // The child starts at scale 2 under a parent of scale 4. Identify sets the local scale to 1,
  // KeepSelfSize gives 2 / 4 = 0.5 so the world size stays 2, and KeepSelfScale leaves the local
  // 2.
  for (const auto& [mode, scale] : {std::pair(Identify, 1.0f), {KeepSelfSize, 0.5f}, {KeepSelfScale, 2.0f}}) {
    Transform& child = MakeObject("{position: [9, 9, 9], rotation: [0, 30, 0], scale: [2, 2, 2]}")->GetTransform();
    CommonExtern::AttachToParent(child, parent->GetTransform(), mode);
    EXPECT_EQ(child.GetLocalScale(), Vector3::one * scale);
    EXPECT_EQ(child.GetPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(child.GetLocalRotation(), Quaternion::identity);
  }
}

TEST_F(Hierarchy, OffsetsIgnoreWhatTheySay) {
  const auto root =
      MakeObject("{position: [100, 0, 0], scale: [2, 2, 2], /A: {position: [1, 0, 0], /B: {position: [0, 3, 0]}}}");
  const Transform& leaf = *root->GetTransform().Find("A/B");
  // The local positions below the root are simply added, (1, 0, 0) + (0, 3, 0); the root's
  // position and scale play no part.
  EXPECT_EQ(CommonExtern::GetScreenPos(leaf), (Vector3{1, 3, 0}));
  // The leaf's world position (102, 6, 0) is divided by the scale 2, but the root's 100 is not
  // subtracted first, hence 51.
  EXPECT_EQ(CommonExtern::GetLocalPositionByWorld(leaf), (Vector3{51, 3, 0}));
}

TEST_F(Hierarchy, SearchesDifferOnTheStartAndOnInactiveObjects) {
  const auto a = MakeObject("{/Off: {active: false, /C: {Movement: {}}}, /Mid: {/B: {/C: {}}}, /A: {}}");
  a->SetName("A");
  const auto path = [](Ref<SceneObject> object) { return object ? UIUtils::GetFullPath(*object) : "none"; };

  // FindChild tests the start object itself, whereas FindDescendant begins below it and so finds
  // the inner A.
  EXPECT_EQ(path(CommonExtern::FindChild(a, "A", false)), "A");
  EXPECT_EQ(path(SceneSearch::FindDescendant(a, "A")), "A/A");
  // The last argument decides whether inactive branches are skipped: with false the C under Off
  // wins, with true the one under Mid.
  EXPECT_EQ(path(CommonExtern::FindChild(a, "C", false)), "A/Off/C");
  EXPECT_EQ(path(CommonExtern::FindChild(a, "C", true)), "A/Mid/B/C");
  // Each segment is sought at any depth below the previous hit, so Mid may be left out of the
  // path.
  EXPECT_EQ(path(SceneSearch::FindByPath("A/B/C")), "A/Mid/B/C");
  // Mid does not lie under B. After a segment that finds nothing, the next is looked up afresh in
  // the scene, so only a miss on the last segment gives none.
  EXPECT_EQ(path(SceneSearch::FindByPath("B/Missing/Mid")), "A/Mid");
  EXPECT_EQ(path(SceneSearch::FindByPath("A/Missing")), "none");
  EXPECT_EQ(UIUtils::GetFullPath(*SceneSearch::FindByPath("C"), 2), "B/C");

  const auto hidden = SceneSearch::FindComponentInDescendants<Movement>(a);
  ASSERT_TRUE(hidden);
  EXPECT_EQ(CommonExtern::GetComponentInParent<Movement>(hidden->GetObject(), true), hidden);
  // The component's own object is not switched off, but its parent Off is, and that is enough to
  // hide it when inactive objects are excluded.
  EXPECT_FALSE(CommonExtern::GetComponentInParent<Movement>(hidden->GetObject(), false));

  std::string visited;
  CommonExtern::IterationCall(a->GetTransform(), [&](Transform& each) { visited += each.GetName(); });
  // The walk covers the start and its direct children only; B and both C objects are not visited.
  EXPECT_EQ(visited, "AOffMidA");
  CommonExtern::SetLayerIncludeChildren(*a, 5);
  EXPECT_EQ(hidden->GetObject().GetLayer(), 5);
}

TEST_F(Hierarchy, ComponentsAreCachedClonedAndJudged) {
  const auto object = MakeObject("{/Child: {AutoDeactive: {delay: 7}}}");
  Ref<AutoDeactive> timer;
  EXPECT_FALSE(UtilEx::GetComponentAndAssignOnce(object, timer));
  EXPECT_TRUE(UtilEx::GetComponentInChildrenAndAssignOnce(object, timer));

  std::optional<std::vector<Ref<Movement>>> movers;
  EXPECT_TRUE(UtilEx::GetComponentsInChildrenAndAssignOnce(object, movers));
  EXPECT_EQ(CommonExtern::AddComponentSafe<Movement>(*object), CommonExtern::AddComponentSafe<Movement>(*object));
  // An empty list counts as already assigned, so the Movement added in between is not picked up.
  // Reset the optional to search again.
  EXPECT_TRUE(UtilEx::GetComponentsInChildrenAndAssignOnce(object, movers));
  EXPECT_TRUE(movers->empty());

  const auto clone = UtilEx::CloneComponent(*timer, *object);
  EXPECT_EQ(clone->delay, 7.0f);
  CommonExtern::DisableCompoenent<AutoDeactive>(*object);
  object->SetActive(false);
  EXPECT_FALSE(UtilEx::IsValid(clone));
  EXPECT_FALSE(UtilEx::IsValid(&object->GetTransform()));
  // Only the object's own active flag counts here: the child is valid although its parent has just
  // been switched off.
  EXPECT_TRUE(UtilEx::IsValid(&timer->GetTransform()));
  DestroyImmediate(object);
  EXPECT_FALSE(UtilEx::IsValid(timer));
}

using SmallComponents = WorldTest;

// At 0.3 s a frame the delay of 0.8 s is passed on the third frame (0.9), and the second round
// shows that reactivation starts the count from zero.
TEST_F(SmallComponents, AutoDeactiveCountsDownAfreshOnEachActivation) {
  step = 0.3f;
  const auto object =
      MakeObject("{rotation: [0, 90, 0], AutoDeactive: {delay: 0.8}, Movement: {movementVector: [0, 0, 10]}}");
  for (int round = 0; round < 2; ++round) {
    object->SetActive(true);
    Step(2);
    EXPECT_TRUE(object->IsActiveSelf());
    Step();
    EXPECT_FALSE(object->IsActiveSelf());
  }
  // Each frame of movement is 10 * 0.3 = 3 units, so 12 units are two frames per round, not three.
  // The object is turned by 90 degrees yet moves along world z.
  EXPECT_EQ(object->GetTransform().GetPosition(), (Vector3{0, 0, 12}));
}

TEST_F(SmallComponents, SimpleTimerIgnoresAStartWhileRunningButNotFromItsCallback) {
  const auto timer = Make<SimpleTimer>();
  std::string rang;
  timer->StarTimer(0.2f, [&] { rang += 'a'; });
  // RestartTimer replaces the pending 'a'. When its callback runs, the timer already counts as
  // stopped, so the nested StarTimer for 'd' is accepted, unlike the one for 'c' below.
  timer->RestartTimer(1.0f, [&] {
    timer->StarTimer(0.5f, [&] { rang += 'd'; });
    rang += 'b';
  });
  timer->StarTimer(0.1f, [&] { rang += 'c'; });
  StepSeconds(0.9f);
  EXPECT_EQ(rang, "");
  StepSeconds(3.0f);
  EXPECT_EQ(rang, "bd");
}

}  // namespace
}  // namespace quillmoor
