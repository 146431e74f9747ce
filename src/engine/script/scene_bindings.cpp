/*
 * Describes the scene classes to scripts: SCRIPT_CLASS and SCRIPT_TABLE blocks chain calls on
 * `type` that tie a script name to a C++ function, method, constant or lambda. SceneObject and
 * Component share their component lookups through BindComponentLookups, which first reduces either
 * receiver to its SceneObject. Small helpers translate what a script passes, such as a class name
 * or a plain bool, into the filters and enums that the scene code takes. Where a bound function
 * takes the object as its first parameter, that is the method's receiver; values listed after a
 * function stand in for trailing arguments that the script leaves out.
 */
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene.hpp"
#include "engine/script/binding.hpp"

namespace engine {
namespace {

/// An unknown class matches nothing.
ComponentFilter FilterFor(const Value& type) {
  // Null means that the value names no known class. The empty filter then makes a lookup for a
  // misspelled name come back with no match instead of raising an error here.
  const TypeInfo* described = FindScriptType(type);
  return described ? ComponentFilter(*described) : ComponentFilter::Named({});
}

Inactive Reach(bool includeInactive) { return includeInactive ? Inactive::Include : Inactive::Skip; }

// These two overloads let one template serve both receivers: an object stands for itself, a
// component for the object it sits on.
SceneObject& ObjectOf(SceneObject& object) { return object; }
SceneObject& ObjectOf(Component& component) { return component.GetObject(); }

/// A class is given by its name or its table: `object:GetComponent("Label")`, `object:GetComponent(Label)`.
template <class Self>
void BindComponentLookups(ScriptBinder& type) {
  // Every lookup goes through FilterFor, so a name and a class table behave alike in all five. The
  // two that search children default `includeInactive` to false:
  // `object:GetComponentInChildren("Label")` skips inactive objects, and passing true as the
  // second argument includes them.
  type.Function("GetComponent", [](Self& self, const Value& of) { return ObjectOf(self).FindComponent(FilterFor(of)); })
      .Function("GetComponents",
                [](Self& self, const Value& of) { return ObjectOf(self).FindComponents(FilterFor(of)); })
      .Function("GetComponentInParent",
                [](Self& self, const Value& of) { return ObjectOf(self).FindComponentInParent(FilterFor(of)); })
      .Function(
          "GetComponentInChildren",
          [](Self& self, const Value& of, bool includeInactive) {
            return ObjectOf(self).FindComponentInChildren(FilterFor(of), Reach(includeInactive));
          },
          false)
      .Function(
          "GetComponentsInChildren",
          [](Self& self, const Value& of, bool includeInactive) {
            return ObjectOf(self).FindComponentsInChildren(FilterFor(of), Reach(includeInactive));
          },
          false);
}

// Unlike the lookups, an unknown class is not dropped here. Its text goes on to
// SceneObject::AddComponent, which decides what to do with a name that FindScriptType does not
// know; a known class, given by name or table, is passed by its registered name.
Ref<Component> AddComponent(SceneObject& object, const Value& type) {
  const TypeInfo* described = FindScriptType(type);
  return object.AddComponent(described ? described->name : type.ToString());
}

// Turns the script's bool into the Keep enum. It is bound with true as the default, so
// `transform:SetParent(p)` keeps the world pose and `transform:SetParent(p, false)` keeps the
// local one.
void SetParent(Transform& transform, Ref<Transform> parent, bool keepWorldPose) {
  transform.SetParent(parent, keepWorldPose ? Keep::WorldPose : Keep::LocalPose);
}

}  // namespace

// Scripts can read the name but not assign it; AddComponent uses the same field to say which
// component to make.
SCRIPT_CLASS(TypeInfo) { type.ReadOnlyField("name", &TypeInfo::name); }

SCRIPT_CLASS(Object) {
  // IsAlive takes a plain Value because an Object& parameter is unwrapped before the body runs,
  // and Argument throws when nothing can be unwrapped. Is<Object>() answers false instead. Destroy
  // is bound twice under one name, with and without a float, and Overload picks the C++ version by
  // its parameter list.
  type.Property("name", &Object::GetName)
      .Property("instanceId", &Object::GetInstanceId)
      .Property("className", [](const Object& object) { return object.GetType().name; })
      // A script may still hold an object that has been destroyed; every other member then raises an error.
      .Function("IsAlive", [](const Value& object) { return object.Is<Object>(); })
      .Function("Destroy", Overload<Ref<Object>>(&Destroy))
      .Function("Destroy", Overload<Ref<Object>, float>(&Destroy))
      .Function("DestroyImmediate", &DestroyImmediate)
      .Function("LiveCount", &Object::LiveCount);
}

SCRIPT_CLASS(SceneObject) {
  BindComponentLookups<SceneObject>(type);
  // Create's last two parameters may be left out and are then "SceneObject" and null. Instantiate
  // has two forms: an optional parent alone, or a position and a rotation followed by an optional
  // parent. FindComponents has no receiver parameter, so its class is the first argument. Object
  // binds `name` with a getter alone, while here it gets a setter too.
  type.Constructor(&SceneObject::Create, "SceneObject", nullptr)
      .Function("Find", &SceneObject::Find)
      .Function("FindWithTag", &SceneObject::FindWithTag)
      .Function("FindAllWithTag", &SceneObject::FindAllWithTag)
      .Function(
          "FindComponents",
          [](const Value& of, bool includeInactive) {
            return SceneObject::FindComponentsInScenes(FilterFor(of), Reach(includeInactive));
          },
          false)
      .Function(
          "Instantiate", [](SceneObject& source, Ref<Transform> parent) { return Instantiate(source, parent); },
          nullptr)
      .Function(
          "Instantiate",
          [](SceneObject& source, Vector3 position, Quaternion rotation, Ref<Transform> parent) {
            return Instantiate(source, position, rotation, parent);
          },
          nullptr)
      .Property("name", &SceneObject::GetName, &SceneObject::SetName)
      .Property("tag", &SceneObject::GetTag, &SceneObject::SetTag)
      .Property("layer", &SceneObject::GetLayer, &SceneObject::SetLayer)
      .Property("activeSelf", &SceneObject::IsActiveSelf)
      .Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy)
      .Property("transform", &SceneObject::GetTransform)
      .Property("scene", &SceneObject::GetScene)
      .Function("SetActive", &SceneObject::SetActive)
      .Function("KeepAcrossLoads", &SceneObject::KeepAcrossLoads)
      .Function("AddComponent", &AddComponent)
      .Function("SendMessage", Overload<std::string_view>(&SceneObject::SendMessage))
      .Function("SendMessage", Overload<std::string_view, const Value&>(&SceneObject::SendMessage));
}

SCRIPT_CLASS(Component) {
  BindComponentLookups<Component>(type);
  type.Property("object", &Component::GetObject)
      .Property("transform", &Component::GetTransform)
      .Property("enabled", &Component::IsEnabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled);
}

SCRIPT_TABLE(Space) { type.Constant("Self", Space::Self).Constant("World", Space::World); }

SCRIPT_CLASS(Transform) {
  // The `parent` and `forward` setters are lambdas because a call through a member pointer cannot
  // use C++ default arguments. Assigning `parent` therefore follows what Transform::SetParent does
  // with one argument, while the script's SetParent always states its Keep value; changing one
  // default leaves the other as it was. `localToWorld` returns by value, so a script that edits
  // the matrix edits its own copy.
  type.Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
      .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
      .Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
      .Property("position", &Transform::GetPosition, &Transform::SetPosition)
      .Property("rotation", &Transform::GetRotation, &Transform::SetRotation)
      .Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
      .Property("worldScale", &Transform::GetWorldScale)
      .Property("localToWorld", [](const Transform& self) -> Matrix4 { return self.LocalToWorld(); })
      .Property("forward", &Transform::Forward, [](Transform& self, Vector3 forward) { self.SetForward(forward); })
      .Property("right", &Transform::Right)
      .Property("up", &Transform::Up)
      .Property("parent", &Transform::GetParent, [](Transform& self, Ref<Transform> parent) { self.SetParent(parent); })
      .Property("root", &Transform::GetRoot)
      .Property("childCount", &Transform::ChildCount)
      .Property("siblingIndex", &Transform::GetSiblingIndex, &Transform::SetSiblingIndex)
      .Function("SetParent", &SetParent, true)
      .Function("GetChild", &Transform::GetChild)
      .Function("GetChildren", &Transform::GetChildren)
      .Function("Find", &Transform::Find)
      .Function("IsChildOf", &Transform::IsChildOf)
      .Function("LookAt", &Transform::LookAt, Vector3::up)
      .Function("Translate", &Transform::Translate, Space::Self)
      .Function("Rotate", Overload<Vector3, Space>(&Transform::Rotate), Space::Self)
      .Function("RotateAround", &Transform::RotateAround)
      .Function("TransformPoint", &Transform::TransformPoint)
      .Function("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Function("TransformDirection", &Transform::TransformDirection)
      .Function("InverseTransformDirection", &Transform::InverseTransformDirection);
}

SCRIPT_CLASS(Scene) {
  // Both properties have a getter alone, so scripts read this state but do not assign it.
  type.Property("active", &Scene::Active)
      .Property("isLoaded", &Scene::IsLoaded)
      .Function("Find", &Scene::Find)
      .Function("All", &Scene::All)
      .Function("GetRoots", &Scene::GetRoots);
}

SCRIPT_TABLE(Layers) { type.Function("Find", &Layers::Find).Function("NameOf", &Layers::NameOf); }

SCRIPT_CLASS(TaskHandle) { type.Property("isRunning", &TaskHandle::IsRunning).Function("Stop", &TaskHandle::Stop); }

SCRIPT_CLASS(AsyncOperation) {
  type.Property("isDone", &AsyncOperation::IsDone)
      .Property("progress", &AsyncOperation::Progress)
      .Function("OnCompleted", &AsyncOperation::OnCompleted);
}

}  // namespace engine
