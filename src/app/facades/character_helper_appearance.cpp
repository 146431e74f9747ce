/*
 * Creates and removes characters and changes how they look and sound, on behalf of scripts.
 * Creation goes through LoadTemplate, whose callback copies the loaded template, places the copy
 * and hands it to the script; a failed load still calls back, with null. The other functions find
 * a component from an object or a name and act on it at once, or do nothing if it is missing.
 * Functions that take a callback run it even when there is nothing to set up, so a script waiting
 * on it can go on.
 */
#include "app/facades/character_helper.hpp"
#include "characters/appearance/character_customization.hpp"
#include "characters/appearance/external_ai_loader.hpp"
#include "characters/appearance/face_controller.hpp"
#include "characters/appearance/template_loaders.hpp"
#include "characters/entity/move_agent_ai.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/script/binding.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/profiling_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/util_ex.hpp"
#include "render/effects/avatar_fx_controller.hpp"
#include "statemachine/animation/animation_receivers.hpp"

namespace quillmoor::CharacterHelper {
namespace {

using CommonExtern::SafeCall;
using ObjectCallback = ResourceManager::ObjectCallback;

void LoadTemplate(const std::string& name, ObjectCallback loaded) {
  ResourceManager::Instance()->LoadCharacter(name, std::move(loaded));
}

// Gives null when the template did not load, after logging the name that was asked for. Callers
// have to test the result before they place the copy.
Ref<SceneObject> CopyTemplate(Ref<SceneObject> source, const std::string& name) {
  if (source) return Instantiate(source);
  Log::Error("No prefab is found of name [{0}]", name);
  return nullptr;
}

void CreateCharacter(const std::string& name, ObjectCallback f) {
  // The name and the callback are captured by value, because the load may finish after
  // CreateCharacter has returned and its reference to the name is gone.
  LoadTemplate(name, [name, f](Ref<SceneObject> source) {
    const Ref<SceneObject> character = CopyTemplate(source, name);
    // The copy joins the scene before the script hears of it, so the callback can already treat it
    // as part of the room.
    if (character) RoomStatic::AttachToScene(character);
    SafeCall(f, character);
  });
}

void DestroyCharacter(std::string_view name) {
  // The character is looked up once and kept, since the name may find nothing once the room has
  // let go of it. The room drops it while its object still exists; only then is the object
  // destroyed.
  const Ref<Character> character = Named(name);
  if (!character) return;
  RoomStatic::RemoveCharacter(character);
  Destroy(character->GetObject());
}

// Reaches every material of the renderers found at or below the object, so a character made of
// several meshes changes as a whole. Empty material slots are skipped.
void SetKeyword(const SceneObject& object, std::string_view keyword, bool enabled) {
  for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
    for (const auto& material : renderer->GetMaterials()) {
      if (material) material->SetKeyword(keyword, enabled);
    }
  }
}

template <class... Components>
void Disable(const SceneObject& object) {
  // The pack expands to one lookup per listed type, and converting each result to Ref<Component>
  // lets different types share one list. A type the object lacks gives null and is passed over.
  for (const Ref<Component> component : {Ref<Component>(object.GetComponent<Components>())...}) {
    if (component) component->SetEnabled(false);
  }
}

/// An avatar only stands there and plays its clips.
void MakeInert(SceneObject& avatar) {
  if (const auto receiver = avatar.GetComponent<LegacyAnimationCallback>()) receiver->ignoreTransTime = true;
  if (const auto animation = avatar.GetComponent<ClipPlayer>()) {
    animation->Play();
    animation->playAutomatically = true;
  }
  // With this off, the loader does not fetch an AI for the avatar by itself.
  if (const auto loader = avatar.GetComponent<ExternalAILoader>()) loader->autoLoad = false;
  SetKeyword(avatar, "_NOSHADOW", true);
  // Only components on the avatar's own object are switched off here, while the shadow keyword
  // above goes down to its children too.
  Disable<SubordinateLoader, MoveAgentAI, RichAIEx, CharacterMoveAgent>(avatar);
}

void CreateUIAvatar(Ref<Transform> parent, const std::string& name, AttachScaleMode scaleMode,
                    ObjectCallback callback) {
  auto profiler = UtilEx::StartSimpleProfilerFormat("Create ui avatar [{0}] ", name);
  // Everything is captured by copy because the load can outlast this call. The lambda is mutable
  // so that its copy of the profiler is not const when the steps are recorded.
  LoadTemplate(name, [=](Ref<SceneObject> source) mutable {
    UtilEx::RecordSimpleProfiler(profiler, "Load");
    const Ref<SceneObject> avatar = CopyTemplate(source, name);
    if (avatar) {
      UtilEx::RecordSimpleProfiler(profiler, "Instantiate");
      CommonExtern::AttachToParent(avatar->GetTransform(), parent, scaleMode);
      avatar->SetName(UtilEx::RemoveClonePostfix(avatar->GetName()));
      // The avatar and all its children take the parent's layer, so that they are drawn with what
      // surrounds them. Without a parent they keep the layers of the template.
      if (parent) CommonExtern::SetLayerIncludeChildren(*avatar, parent->GetObject().GetLayer());
      MakeInert(*avatar);
    }
    // Stopping the profiler and calling back stand outside the check, so a template that failed to
    // load also ends its measurement and reports null.
    UtilEx::StopSimpleProfiler(profiler);
    SafeCall(callback, avatar);
  });
}

// Loads the template but makes no copy of it. The callback gets no result, so it cannot tell a
// failed load from a good one.
void PreloadUIAvatar(const std::string& name, Delegate<void()> f) {
  LoadTemplate(name, [f](Ref<SceneObject>) { SafeCall(f); });
}

void SetUIAvatarGray(Ref<SceneObject> avatar, bool gray) {
  if (avatar) SetKeyword(*avatar, "_GRAY", gray);
}

void PlayUIAvatarFXs(Ref<SceneObject> avatar, const ScriptTable& names) {
  if (const auto effects = On<AvatarFXController>(avatar)) effects->PlayFXs(names);
}

void SetupCustomizationByCharacter(Ref<SceneObject> object, const ScriptTable& context, Delegate<void()> f) {
  const auto player = On<Player>(object);
  // An object that is missing or is no player counts as done: the callback runs at once. Otherwise
  // it is passed on with the configuration and runs when the player calls it.
  if (!player) return SafeCall(f);
  CustomizationConfig config;
  config.From(context);
  player->SetupComstomization(config, [f] { SafeCall(f); });
}

// Goes from the name to a character, to its object and then to the Player on it. A name that finds
// nothing becomes a null object, so the callback still runs.
void SetupCustomization(std::string_view name, const ScriptTable& context, Delegate<void()> f) {
  SetupCustomizationByCharacter(ObjectOf(Named(name)), context, std::move(f));
}

Ref<Transform> GetMainWeaponRootByCharacter(Ref<SceneObject> object) {
  const auto customization = On<CharacterCustomization>(object);
  return customization ? customization->mainWeaponRoot : nullptr;
}

void EnableWeaponByCharacter(Ref<SceneObject> object, bool enabled) {
  const auto player = On<Player>(object);
  // A player may have no customization, so both links are tested.
  if (player && player->customization) player->customization->EnableWeapon(enabled);
}

void SetCharacterBrightness(Ref<SceneObject> object, float brightness) {
  const auto character = On(object);
  if (!character) return;
  // Only the materials the character lists for its glow colour are changed, not all those of its
  // renderers as in SetKeyword.
  for (const Ref<Material>& material : character->glowColorMaterials()) {
    if (material) material->SetFloat("_Brightness", brightness);
  }
}

void SetShadowAvailableByCharacter(Ref<SceneObject> object, bool available) {
  if (const auto character = On(object)) character->SetShadowAvailable(available);
}

void EnableCharacterRenderByCharacter(Ref<SceneObject> object, bool enabled) {
  if (const auto character = On(object)) character->EnableRender(enabled);
}

// The one place where the face functions below look up their controller. It gives null both for an
// object without a character and for a character without a face, so they need a single test.
Ref<FaceController> FaceOf(Ref<SceneObject> object) {
  const auto character = On(object);
  return character ? character->faceController : nullptr;
}

void ChangeFaceAnimIndexByCharacter(Ref<SceneObject> object, int animIndex, bool playDefaultAtEnd) {
  if (const auto face = FaceOf(object)) face->Play(animIndex, playDefaultAtEnd);
}

// Only stores the index. Nothing is played here, unlike in ChangeFaceAnimIndexByCharacter.
void SetDefaultFaceAnimIndexByCharacter(Ref<SceneObject> object, int animIndex) {
  if (const auto face = FaceOf(object)) face->defaultAnimIndex = animIndex;
}

void SetMouthAnimSpeed(Ref<SceneObject> object, float speed) {
  if (const auto face = FaceOf(object)) face->SetMouthAnimSpeed(speed);
}

void PlayFX(std::string_view name, std::string_view fxName, bool bindRotation) {
  if (const auto character = Named(name)) character->PlayFX(fxName, bindRotation);
}

void PlayPlacedFX(std::string_view name, std::string_view fxName, FXBindType bindType, std::string_view boneName,
                  bool bindRotation, Vector3 offset, Vector3 rotation, Vector3 scale) {
  if (const auto character = Named(name)) {
    character->PlayFX(fxName, bindType, boneName, bindRotation, offset, rotation, scale);
  }
}

void PlaySound(std::string_view name, std::string_view soundName, float volume) {
  if (const auto character = Named(name)) character->PlaySound(soundName, volume);
}

}  // namespace

SCRIPT_TABLE(CharacterHelper) {
  // PlayFX is bound twice, to a function with three parameters and to one with eight. Scripts see
  // one name, so the two have to stay distinguishable by their arguments.
  type.Function("CreateCharacter", &CreateCharacter, nullptr)
      .Function("DestroyCharacter", &DestroyCharacter)
      .Function("CreateUIAvatar", &CreateUIAvatar, nullptr)
      .Function("PreloadUIAvatar", &PreloadUIAvatar, nullptr)
      .Function("SetUIAvatarGray", &SetUIAvatarGray)
      .Function("PlayUIAvatarFXs", &PlayUIAvatarFXs)
      .Function("SetupCustomizationByCharacter", &SetupCustomizationByCharacter, nullptr)
      .Function("SetupCustomization", &SetupCustomization, nullptr)
      .Function("GetMainWeaponRootByCharacter", &GetMainWeaponRootByCharacter)
      .Function("EnableWeaponByCharacter", &EnableWeaponByCharacter)
      .Function("SetCharacterBrightness", &SetCharacterBrightness)
      .Function("SetShadowAvailableByCharacter", &SetShadowAvailableByCharacter)
      .Function("EnableCharacterRenderByCharacter", &EnableCharacterRenderByCharacter)
      .Function("ResetCharacterDynamicBones", [](Ref<SceneObject>) {})  // Older scripts still call it.
      .Function("ChangeFaceAnimIndexByCharacter", &ChangeFaceAnimIndexByCharacter)
      .Function("SetDefaultFaceAnimIndexByCharacter", &SetDefaultFaceAnimIndexByCharacter)
      .Function("SetMouthAnimSpeed", &SetMouthAnimSpeed)
      .Function("PlayFX", &PlayFX)
      .Function("PlayFX", &PlayPlacedFX)
      .Function("PlaySound", &PlaySound);
}

}  // namespace quillmoor::CharacterHelper
