/*
 * Times the copying of a tree of fifty objects, by the engine's Instantiate and by a hand-written
 * recursive copy as a yardstick. Both trees get their shape from ParentOf, and the plain structs
 * mirror the joint's fields and add a pose, so the two copies carry similar data. Each source is
 * built once, before the loop.
 */
#include <benchmark/benchmark.h>

#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace {

constexpr int kObjects = 50;

/// Each object but the root hangs below an earlier one, three to a parent.
int ParentOf(int index) { return (index - 1) / 3; }

class Joint : public Component {
 public:
  std::string label = "joint";
  float stiffness = 0.5f;
  int group = 3;
  Vector3 axis = Vector3::up;
  std::vector<float> limits;
  Ref<Joint> anchor;
};

ENGINE_TYPE(Joint, Component) {
  type.Field("label", &Joint::label)
      .Field("stiffness", &Joint::stiffness)
      .Field("group", &Joint::group)
      .Field("axis", &Joint::axis)
      .Field("limits", &Joint::limits)
      .Field("anchor", &Joint::anchor);
}

/// Both benchmarks make a copy and free it again.
void InstantiateTemplate(benchmark::State& state) {
  std::vector<Ref<Joint>> joints;
  for (int i = 0; i < kObjects; ++i) {
    const auto object = i == 0 ? SceneObject::CreateDormant("Bone", Scene::Templates())
                               : SceneObject::Create("Bone", joints[ParentOf(i)]->GetTransform());
    joints.push_back(object->AddComponent<Joint>());
    joints[i]->limits = {-1.0f, 1.0f};
    // Anchors point within the tree, so the template holds references between its own objects:
    // joint 7 is anchored to joint 3, and joint 0 to itself. The joint is already in the list
    // here, which that last case needs.
    joints[i]->anchor = joints[i / 2];
  }
  const Ref<SceneObject> source = joints[0]->GetObject();
  for (auto _ : state) {
    DestroyImmediate(Instantiate(source));
    // Freeing belongs to the timed work, as it does by hand, where the copy dies at the end of
    // each iteration.
    Object::FreeDestroyed();
  }
  DestroyImmediate(source);
}
BENCHMARK(InstantiateTemplate)->Name("Instantiate");

struct PlainJoint {
  std::string label = "joint";
  float stiffness = 0.5f;
  int group = 3;
  Vector3 axis = Vector3::up;
  std::vector<float> limits = {-1.0f, 1.0f};
  // Stays null here; Copy would duplicate the bare pointer and not redirect it into the new tree.
  PlainJoint* anchor = nullptr;
};

struct PlainPose {
  Vector3 position, scale;
  Quaternion rotation;
  Matrix4 world;
};

struct PlainObject {
  // Copies depth first, each object with its own pose and joint. PlainObject is an aggregate, so
  // the arguments follow the order of its fields: moving name, pose or joint breaks this call.
  std::unique_ptr<PlainObject> Copy() const {
    auto copy =
        std::make_unique<PlainObject>(name, std::make_unique<PlainPose>(*pose), std::make_unique<PlainJoint>(*joint));
    copy->children.reserve(children.size());
    for (const auto& child : children) copy->children.push_back(child->Copy());
    return copy;
  }

  std::string name = "Bone";
  std::unique_ptr<PlainPose> pose = std::make_unique<PlainPose>();
  std::unique_ptr<PlainJoint> joint = std::make_unique<PlainJoint>();
  std::vector<std::unique_ptr<PlainObject>> children;
};

void InstantiateByHand(benchmark::State& state) {
  PlainObject source;
  std::vector<PlainObject*> objects = {&source};
  for (int i = 1; i < kObjects; ++i) {
    // These bare pointers stay valid when a list of children grows, since only the owning pointers
    // move, not the objects.
    objects.push_back(objects[ParentOf(i)]->children.emplace_back(std::make_unique<PlainObject>()).get());
  }
  for (auto _ : state) benchmark::DoNotOptimize(source.Copy());
}
BENCHMARK(InstantiateByHand);

}  // namespace
}  // namespace engine
