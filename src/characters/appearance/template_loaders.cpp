/*
 * Makes objects from templates for several components, which differ mainly in when they act: on
 * creation, on the first frame, on the first tick that finds a camera, or on request. Most go
 * through InstantiateUnder, which makes the instance and then attaches it to a parent. Subordinate
 * characters are placed next to their superior instead, and equipment effects are left to the
 * FXManager.
 */
#include "characters/appearance/template_loaders.hpp"

#include "characters/entity/character.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "foundation/util/component_util.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/effects/fx_manager.hpp"
#include "ui/layout/ui_auto_fit.hpp"

namespace quillmoor {
namespace {

// The template must not be null; the callers check it beforehand.
Ref<SceneObject> InstantiateUnder(Ref<SceneObject> prefab, Ref<Transform> parent,
                                  AttachScaleMode scaleMode = AttachScaleMode::Identify) {
  const Ref<SceneObject> instance = Instantiate(prefab);
  CommonExtern::AttachToParent(instance->GetTransform(), parent, scaleMode);
  return instance;
}

}  // namespace

ENGINE_TYPE(GameObjectDynamicLoader, Component) {
  type.Field("prefab", &GameObjectDynamicLoader::prefab)
      .Field("mode", &GameObjectDynamicLoader::mode)
      .Field("alias", &GameObjectDynamicLoader::alias)
      .Field("syncLayer", &GameObjectDynamicLoader::syncLayer)
      .Field("autoLoad", &GameObjectDynamicLoader::autoLoad)
      .Field("autoLoadMode", &GameObjectDynamicLoader::autoLoadMode)
      .Field("scaleMode", &GameObjectDynamicLoader::scaleMode);
}

void GameObjectDynamicLoader::Created() {
  if (autoLoad && autoLoadMode == AutoLoadMode::OnAwake) Load();
}

void GameObjectDynamicLoader::FirstTick() {
  if (autoLoad && autoLoadMode == AutoLoadMode::OnStart) Load();
}

void GameObjectDynamicLoader::Load() {
  // The flag is set before the template is checked, so a call without a template also uses up the
  // one load.
  if (std::exchange(loaded_, true) || !prefab) return;
  // The object's own instance has index 0 and those under children count from 1.
  // InstantiateForBoth with two children makes four: index 0, then 1 to 3, as the new instance has
  // become a child.
  if (mode != InstantiationMode::InstantiateForChildren) InstantiatePrefab(GetTransform(), 0);
  if (mode == InstantiationMode::InstantiateForSelf) return;
  int index = 0;
  for (const Ref<Transform>& child : GetTransform().GetChildren()) InstantiatePrefab(*child, ++index);
}

void GameObjectDynamicLoader::InstantiatePrefab(Transform& parent, int index) {
  const Ref<SceneObject> instance = InstantiateUnder(prefab, parent, scaleMode);
  // For a parent "Hand" and a template "Sword" the default name is "Hand+Sword+0". An alias is
  // used as it is, so several instances then share one name.
  instance->SetName(alias.empty() ? Format("{0}+{1}+{2}", parent.GetName(), prefab->GetName(), index) : alias);
  // Runs after the attachment and covers the whole instance, not just its top object.
  if (syncLayer) CommonExtern::SetLayerIncludeChildren(*instance, parent.GetObject().GetLayer());
}

ENGINE_TYPE(UIDynamicLoader, Component) {
  type.Field("prefab", &UIDynamicLoader::prefab)
      .Field("depth", &UIDynamicLoader::depth)
      .Field("syncLayer", &UIDynamicLoader::syncLayer);
}

Ref<Transform> UIDynamicLoader::LoadUI() {
  if (!prefab) {
    Log::Error("No prefab to load for dynamic UI.");
    return nullptr;
  }
  // Later calls return the same instance. Stacking belongs inside this branch because it adds to
  // depths, and a second pass would raise them again.
  if (!instance) {
    instance = InstantiateUnder(prefab, GetTransform());
    instance->SetName(prefab->GetName());
    if (syncLayer) CommonExtern::SetLayerIncludeChildren(*instance, GetObject().GetLayer());
    StackInstance();
  }
  return instance->GetTransform();
}

void UIDynamicLoader::StackInstance() {
  if (const auto rootPanel = instance->GetComponent<Panel>()) {
    // One shift for all panels keeps their order. With depth 1000, a root panel at 5 and an inner
    // one at 7 move by 995, to 1000 and 1002.
    const int shift = depth - rootPanel->depth;
    for (const Ref<Panel>& panel : instance->GetComponentsInChildren<Panel>(Inactive::Include)) panel->depth += shift;
    if (instance->GetTransform().Find("Frame")) CommonExtern::AddComponentSafe<UIAutoFit>(*instance);
  } else {
    // Without a root panel there is no base to line up with, so depth is simply added: a widget at
    // 3 goes to 1003. Inactive ones are included so that they are in place when shown later.
    for (const Ref<Widget>& widget : instance->GetComponentsInChildren<Widget>(Inactive::Include)) {
      widget->SetDepth(widget->GetDepth() + depth);
    }
  }
  // Nested loaders that load later stack from the raised value: a depth of 10 inside a loader at
  // 1000 becomes 1010.
  for (const auto& nested : instance->GetComponentsInChildren<UIDynamicLoader>(Inactive::Include))
    nested->depth += depth;
}

// Clearing the reference lets the next LoadUI make a new instance.
void UIDynamicLoader::RevertOnSave(Ref<SceneObject> object) { DestroyImmediate(std::exchange(instance, nullptr)); }

ENGINE_RECORD(SimpleOrnamentLoader::OrnamentInfo) {
  using OrnamentInfo = SimpleOrnamentLoader::OrnamentInfo;
  type.Field("ornament", &OrnamentInfo::ornament).Field("root", &OrnamentInfo::root);
}
ENGINE_TYPE(SimpleOrnamentLoader, Component) { type.Field("ornaments", &SimpleOrnamentLoader::ornaments); }

void SimpleOrnamentLoader::Created() {
  const auto character = GetComponent<Character>();
  for (const OrnamentInfo& info : ornaments) {
    if (!info.ornament) continue;
    const Ref<SceneObject> instance = InstantiateUnder(info.ornament, info.root ? info.root : Ref(&GetTransform()));
    // The character is told after the attachment, and just for ornaments that bring a renderer,
    // even an inactive one.
    if (character && instance->GetComponentInChildren<Renderer>(Inactive::Include)) character->OnRendererUpdated();
  }
}

ENGINE_RECORD(SubordinateLoader::SubordinateContext) {
  using Context = SubordinateLoader::SubordinateContext;
  type.Field("prefab", &Context::prefab)
      .Field("bornOffset", &Context::bornOffset)
      .Field("bornRotation", &Context::bornRotation);
}
ENGINE_TYPE(SubordinateLoader, Component) { type.Field("subordiantes", &SubordinateLoader::subordiantes); }

void SubordinateLoader::FirstTick() {
  const Transform& own = GetTransform();
  const auto superior = GetComponent<Character>();
  for (const SubordinateContext& context : subordiantes) {
    const auto source = context.prefab ? context.prefab->GetComponent<Character>() : nullptr;
    if (!source) continue;
    // Made under the superior's parent, as a sibling, so it doesn't follow the superior's
    // transform.
    const Ref<Character> subordinate = Instantiate(source, own.GetParent());
    // The offset turns with the superior. For one at (10, 0, 5), unrotated and unscaled, (0, 0,
    // -2) gives (10, 0, 3).
    subordinate->moveAgent->TeleportAnyway(own.TransformPoint(context.bornOffset));
    subordinate->GetTransform().SetEulerAngles(own.GetEulerAngles() + context.bornRotation);
    // Without a Character on this object the subordinates are still made, but belong to no
    // superior.
    if (superior) superior->AddSubordinate(subordinate);
  }
}

ENGINE_TYPE(CameraFXLoader, Component) {
  type.Field("fxObject", &CameraFXLoader::fxObject)
      .Field("localPosition", &CameraFXLoader::localPosition)
      .Field("localRotation", &CameraFXLoader::localRotation);
}

void CameraFXLoader::Tick() {
  const Ref<Camera> camera = GameMainCamera::Instance().camera();
  // Checked each tick, since the camera may appear later than this component; once root_ is set
  // there is nothing left to do.
  if (root_ || !fxObject || !camera) return;
  root_ = SceneObject::Create(fxObject->GetName() + "_Root", camera->GetTransform());
  InstantiateUnder(fxObject, root_->GetTransform());
  // The offsets go on the extra root object, which leaves the effect's own transform out of it.
  root_->GetTransform().SetLocalPosition(localPosition);
  root_->GetTransform().SetLocalEulerAngles(localRotation);
}

ENGINE_TYPE(EquipmentFXLoader, Component) { type.Field("baseFX", &EquipmentFXLoader::baseFX); }

void EquipmentFXLoader::Load(Ref<SceneObject> owner, Delegate<void(Ref<SceneObject>)> callback) {
  FXManager::Instance().Play(baseFX.ExportFXInfo(owner, false), std::move(callback));
}

}  // namespace quillmoor
