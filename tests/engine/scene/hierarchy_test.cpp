/*
 * Covers how scene objects are parented, looked up and copied. Bell, a component with references
 * of several kinds, is the subject: the copy tests wire it to objects inside and outside the
 * copied tree and check where each reference of the copy leads. Refused operations are seen
 * through the error log and an unchanged transform.
 */
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene.hpp"
#include "support/world_test.hpp"

namespace engine {
namespace {

// Has no tie to Component, so finding a Bell through it needs a lookup that works across base
// classes.
struct Audible {
  virtual ~Audible() = default;
  virtual int Pitch() const = 0;
};

// Strokes are held through pointers to this base, so a copy has to keep the actual type behind the
// pointer.
struct Stroke {
  virtual ~Stroke() = default;
  Ref<Transform> target;
};

struct LongStroke : Stroke {
  std::vector<int> lengths;
};

/// The interface comes first, so the component lies at an offset inside the object.
class Bell : public Audible, public Component {
 public:
  int Pitch() const override { return pitch; }

  int pitch = 0;
  Ref<Bell> partner;
  AssetRef<SceneObject> echo;
  std::vector<std::shared_ptr<Stroke>> strokes;
};

ENGINE_RECORD(Stroke) { type.Field("target", &Stroke::target); }
// Naming Stroke as the base is what ties target to LongStroke; only lengths is listed here.
ENGINE_TYPE(LongStroke, Stroke) { type.Field("lengths", &LongStroke::lengths); }
ENGINE_TYPE(Bell, Component) {
  type.Field("pitch", &Bell::pitch)
      .Field("partner", &Bell::partner)
      .Field("echo", &Bell::echo)
      .Field("strokes", &Bell::strokes);
}

using Hierarchy = WorldTest;

TEST_F(Hierarchy, WorldPoseFollowsTheParentAndSurvivesReparenting) {
  Transform& parent = SceneObject::Create()->GetTransform();
  Transform& child = SceneObject::Create("Child", parent)->GetTransform();
  child.SetLocalPosition({0, 0, 1});
  EXPECT_EQ(child.GetPosition(), (Vector3{0, 0, 1}));

  // The child's local (0, 0, 1) is scaled to 2 along z, turned onto +x by the 90 degrees, and
  // moved by 10, which gives 12. Going back, x = 16 is 4 beyond the child, or 2 in its scaled
  // units.
  parent.SetLocalPose({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  EXPECT_EQ(child.GetPosition(), (Vector3{12, 0, 0}));
  EXPECT_EQ(child.InverseTransformPoint({16, 0, 0}), (Vector3{0, 0, 2}));

  // By default the world pose is kept, so the parent's turn and scale move into the child's local
  // values.
  child.SetParent(nullptr);
  EXPECT_EQ(child.GetLocalPosition(), (Vector3{12, 0, 0}));
  EXPECT_EQ(child.GetLocalScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(child.Forward(), Vector3::right);
  // Now the local (12, 0, 0) is kept instead: doubled to 24, turned from +x to -z and moved by 10.
  child.SetParent(parent, Keep::LocalPose);
  EXPECT_LT(Distance(child.GetPosition(), {10, 0, -24}), 1e-4f);
}

TEST_F(Hierarchy, CyclesAndNonFinitePosesAreRefused) {
  Transform& parent = SceneObject::Create()->GetTransform();
  // The parent would end up below its own child. Both this and the NaN position must log an error
  // and change nothing.
  parent.SetParent(SceneObject::Create("Child", parent)->GetTransform());
  parent.SetPosition({NAN, 0, 0});
  EXPECT_EQ(log.TakeErrors().size(), 2u);
  EXPECT_FALSE(parent.GetParent());
  EXPECT_EQ(parent.GetPosition(), Vector3::zero);
}

TEST_F(Hierarchy, ComponentsAreFoundByInterfaceAndNameAndInactiveOnesOnRequest) {
  const auto root = SceneObject::Create("Root");
  // The hidden bell comes first among the children, so finding the shown one proves that the
  // inactive one was skipped.
  const auto hidden = Make<Bell>("Hidden", root->GetTransform()), shown = Make<Bell>("Shown", root->GetTransform());
  hidden->GetObject().SetActive(false);
  shown->pitch = 440;

  EXPECT_EQ(root->GetComponentInChildren<Audible>()->Pitch(), 440);
  EXPECT_EQ(root->GetComponentInChildren<Bell>(Inactive::Include), hidden);
  EXPECT_EQ(shown->GetObject().FindComponent(ComponentFilter::Named("Bell")), shown);
  // The search through the scene leaves out inactive objects, while the one through a transform
  // finds them.
  EXPECT_FALSE(SceneObject::Find("Hidden"));
  EXPECT_TRUE(root->GetTransform().Find("Hidden"));
}

TEST_F(Hierarchy, CopiesPointIntoThemselvesAndShareTemplates) {
  const auto source = SceneObject::CreateDormant("Tower", Scene::Templates());
  const auto top = source->AddComponent<Bell>();
  const auto outsider = Make<Bell>();
  // One reference of each kind: top to Low stays inside the copied tree, Low to the outsider
  // leaves it, and echo points at the template as an asset.
  top->partner = Make<Bell>("Low", source->GetTransform());
  top->partner->partner = outsider;
  top->echo = source;
  const auto stroke = std::make_shared<LongStroke>();
  stroke->target = top->partner->GetTransform();
  stroke->lengths = {3, 4};
  top->strokes = {nullptr, stroke};

  // A reference inside the tree must lead to the copy's own Low, one to the outside must stay as
  // it is, and echo must still name the template instead of the copy. The null stroke keeps its
  // place in the list.
  for (const Ref<Bell>& copy : {Instantiate(top), Instantiate(top)}) {
    const auto low = copy->GetTransform().Find("Low");
    EXPECT_EQ(copy->partner, low->GetComponent<Bell>());
    EXPECT_EQ(copy->partner->partner, outsider);
    EXPECT_EQ(copy->echo, source);
    ASSERT_EQ(copy->strokes.size(), 2u);
    EXPECT_FALSE(copy->strokes[0]);
    EXPECT_EQ(copy->strokes[1]->target, low);
    EXPECT_THAT(dynamic_cast<LongStroke&>(*copy->strokes[1]).lengths, ::testing::ElementsAre(3, 4));
  }
  // One hold from the template's own echo and one from each of the two copies.
  EXPECT_EQ(source->GetHoldCount(), 3u);
}

TEST_F(Hierarchy, AnObjectCanBeCopiedBelowItself) {
  const auto bell = Make<Bell>();
  bell->partner = bell;
  for (int i = 0; i < 10; ++i) {
    // Each copy goes below the original and takes the earlier copies with it, so the number of
    // bells doubles every time: 2 to the power of 10 is 1024. The copy must not run on into the
    // tree that it is adding to.
    const Ref<Bell> copy = Instantiate(bell, Ref(&bell->GetTransform()));
    EXPECT_EQ(copy->partner, copy);
  }
  EXPECT_EQ(bell->GetComponentsInChildren<Bell>().size(), 1024u);
}

}  // namespace
}  // namespace engine
