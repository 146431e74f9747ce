/*
 * Turns packed data into a tree of nodes, each pairing a key with the object and components made
 * for it, and finds nodes by path. The constructor recurses through Build and BuildChildren,
 * parents first, because a child object is created under its parent's transform. Component fields
 * are not read here: a part only points to its data node, so the data must outlive the hierarchy.
 * FindNode changes nothing and needs the finished tree.
 */
#include "engine/assets/private/hierarchy.hpp"

#include <algorithm>

#include "engine/assets/data_reader.hpp"
#include "engine/core/format.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

using Node = Hierarchy::Node;

int ReadLayer(const DataNode& data) {
  const int64_t layer = data.TryInt64().value_or(Layers::Find(data.AsText()));
  if (layer < 0 || layer >= Layers::kCount) data.Fail(Format("there is no layer '{0}'", data.AsText()));
  return static_cast<int>(layer);
}

// Scale starts at one and may be a single number: 2 becomes (2, 2, 2).
void ReadPose(const DataNode& data, Transform& transform) {
  DataReader reader;
  Vector3 scale = Vector3::one;
  if (data["scale"].IsScalar()) {
    scale = scale * data["scale"].AsFloat();
  } else {
    reader.ReadInto(data["scale"], scale);
  }
  transform.SetLocalPose(reader.Read<Vector3>(data["position"]), reader.Read<Quaternion>(data["rotation"]), scale);
}

// Relies on `Fail` not returning, since the later checks dereference `type`. A key such as
// "Light#2" names the class "Light".
const TypeInfo& ComponentClass(const DataNode& key) {
  const std::string_view name = WithoutLabel(key.AsText());
  const TypeInfo* type = TypeInfo::Find(name);
  if (type == &TypeOf<Transform>()) key.Fail("a transform is written as position, rotation and scale");
  if (!type || !type->IsA(TypeOf<Component>())) key.Fail(Format("there is no component class '{0}'", name));
  if (!type->create) key.Fail(Format("{0} is abstract", name));
  return *type;
}

// Takes one step per turn: from Hand, "../Arm" goes to the parent with "Arm" left, then to its
// child with the key "Arm". The `min` covers the last step, which has no slash after it. Leaving
// the tree or missing a child gives null.
const Node* Walk(const Node* node, std::string_view path) {
  while (node && !path.empty()) {
    const std::string_view step = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(path.size(), step.size() + 1));
    if (step == "..") {
      node = node->parent;
    } else if (step != ".") {
      const auto child = std::ranges::find(node->children, step, &Node::key);
      node = child == node->children.end() ? nullptr : &*child;
    }
  }
  return node;
}

/// The nearest objects below `scope` whose path ends in `path`, level by level.
std::vector<const Node*> Search(const Node& scope, std::string_view path) {
  // Every node of a level is tried before the search stops, so two equally near matches are both
  // returned and the caller can tell that the path is ambiguous.
  std::vector<const Node*> found;
  for (std::vector level{&scope}; found.empty() && !level.empty();) {
    std::vector<const Node*> next;
    for (const Node* node : level) {
      if (const Node* match = Walk(node, path)) found.push_back(match);
      for (const Node& child : node->children) next.push_back(&child);
    }
    level = std::move(next);
  }
  return found;
}

}  // namespace

Hierarchy::Hierarchy(const DataNode& data, bool isScene, AssetLinker& linker, Scene& scene)
    : linker_(linker), scene_(scene) {
  isScene ? BuildChildren(data, top_) : Build(data, top_);
}

void Hierarchy::Build(const DataNode& data, Node& node) {
  node.key = data.Require("key").AsText();
  std::string name(data.Find("name") ? data["name"].AsText() : WithoutLabel(node.key));

  // No parent object means the root of a template or a root of a scene, whose top node holds no
  // object.
  const Ref<SceneObject> parent = node.parent ? node.parent->object : nullptr;
  if (parent) {
    node.object = SceneObject::Create(std::move(name), parent->GetTransform());
    node.object->SetLayer(parent->GetLayer());
  } else {
    node.object = SceneObject::CreateDormant(std::move(name), scene_);
    if (node.object->IsTemplate()) linker_.Made(*node.object);
  }

  SceneObject& object = *node.object;
  if (const DataNode* active = data.Find("active")) object.SetActive(active->AsBool());
  if (const DataNode* tag = data.Find("tag")) object.SetTag(tag->IsNone() ? "" : tag->AsText());
  if (const DataNode* layer = data.Find("layer")) object.SetLayer(ReadLayer(*layer));
  ReadPose(data, object.GetTransform());
  for (const DataNode& component : data["components"].Items()) {
    node.parts.push_back({&component, object.AddComponent(ComponentClass(component.Require("key")))});
  }
  BuildChildren(data, node);
}

void Hierarchy::BuildChildren(const DataNode& data, Node& node) {
  const auto children = data["children"].Items();
  // Sized once, before any child is built: grandchildren store pointers to these elements, which a
  // growing vector would move.
  node.children.resize(children.size(), Node{.parent = &node});
  for (size_t i = 0; i < children.size(); ++i) Build(children[i], node.children[i]);
}

// A leading slash starts at `scope`, and an empty path or a leading dot at `from`. Any other path
// is searched below `from`, then below each ancestor up to and including `scope`, never beyond it.
const Node* Hierarchy::FindNode(const Node& from, const Node& scope, std::string_view path, const DataNode& place) {
  if (path.starts_with('/')) return Walk(&scope, path.substr(1));
  if (path.empty() || path.starts_with('.')) return Walk(&from, path);

  // From the object outwards, so that of two equal names the closer one is meant.
  for (const Node* around = &from; around; around = around == &scope ? nullptr : around->parent) {
    const std::vector<const Node*> found = Search(*around, path);
    if (found.size() > 1) place.Fail(Format("several objects are called '{0}'; write more of the path", path));
    if (!found.empty()) return found.front();
  }
  return nullptr;
}

}  // namespace engine
