/*
 * Switches parts of the game on and off across the scenes and offers the switches to scripts as
 * one table. Two templates do much of the work: one sets the enabled state outright, the other
 * keeps a renderer's first state on its transform and never enables more than that. The remaining
 * switches change global settings or the active state of whole objects.
 */
#include "app/tools/cheat_helper.hpp"

#include "app/facades/ui_lua_helper.hpp"
#include "characters/entity/move_agent_ai.hpp"
#include "characters/player/player.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/graphics/render_settings.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "engine/graphics/renderers/projector.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "engine/script/binding.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/image_effects/new_bloom.hpp"
#include "render/reflections/plane_reflection.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor::CheatHelper {
namespace {

// Nothing is remembered here: switching back on also enables components that were off before the
// first call.
template <class T>
void EnableAll(bool enabled) {
  for (const Ref<T>& component : SceneObject::GetComponentsInScenes<T>()) {
    if (component) component->SetEnabled(enabled);
  }
}

// The first call stores the state it finds, and later calls leave that value alone. A renderer
// found off stores false, so switching on gives true && false and it stays off; one found on
// stores true and follows the switch. The value belongs to the transform, so renderers on the same
// object share it.
template <class T>
void EnableRenderers(bool enabled) {
  for (const Ref<T>& renderer : SceneObject::GetComponentsInScenes<T>()) {
    const Ref<Transform> node = &renderer->GetTransform();
    // Must come before `SetEnabled`, or the stored state would be the one the switch has just set.
    if (!UILuaHelper::GetExtraInfo(node).Is<bool>()) UILuaHelper::AttachExtraInfo(node, renderer->IsEnabled());
    renderer->SetEnabled(enabled && UILuaHelper::GetExtraInfo(node).As<bool>());
  }
}

}  // namespace

void EnableGameLogic(bool enabled) {
  // The state machines are switched through their own `SetActive`, not through the enabled flag
  // that the two lines below use.
  for (const auto& fsm : SceneObject::GetComponentsInScenes<AIBehaviors>()) fsm->SetActive(enabled);
  EnableAll<PathAgent>(enabled);
  EnableAll<Character>(enabled);
}

void EnableAnimation(bool enabled) { EnableAll<ClipPlayer>(enabled); }
void EnableMeshRenderer(bool enabled) { EnableRenderers<MeshRenderer>(enabled); }
void EnableSkinnedMeshRenderer(bool enabled) { EnableRenderers<SkinnedMeshRenderer>(enabled); }

void EnableRealtimeShadow(bool enabled) {
  const Ref<Transform> root = RoomStatic::GetSceneRoot();
  if (!root) return;
  // Inactive objects must be searched too: switching off deactivates them, and a search of active
  // ones alone could not find them again to switch them on.
  for (const auto& projector : root->GetComponentsInChildren<Projector>(Inactive::Include)) {
    projector->GetObject().SetActive(enabled);
  }
}

void EnablePlayers(bool enabled) {
  for (const Ref<Player>& hero : RoomStatic::GetFightableCharacters<Player>()) {
    // Dead heroes are passed over in both directions, so one that dies while hidden is not brought
    // back by switching on.
    if (hero && !hero->isDead) hero->GetObject().SetActive(enabled);
  }
}

void EnableNewBloom(bool enabled) { EnableAll<NewBloom>(enabled); }

void EnablePlanarReflection(bool enabled) { EnableAll<PlaneReflection>(enabled); }

void EnablePerformanceDebug(bool enabled) {
  Const::DebugPerformance = enabled;
  // The two flags are set as opposites. Switching on gives `DebugPerformance` true and
  // `DebugBuild` false; switching off gives the reverse, whatever they held before the first call.
  Const::DebugBuild = !enabled;
  Log::SetFilter(enabled ? LogLevel::Error : LogLevel::Log);
}

void ShowMessage(std::string_view text) { CommonExtern::SafeCall(LuaFunctionHelper::ShowMessage, text); }

void SetAttribute(const ScriptTable& lt, std::string_view attr, float val) {
  // The comparison is exact: 0.01 is written, while a negative zero counts as 0 and is not.
  if (val != 0.0f) lt.Set(attr, val);
}

ScriptTable BuildBuffTable(const FightableCharacter&) { return {}; }

// The properties are bound to functions and not to copied values, so a script reads the setting as
// it is when it asks, including changes made elsewhere.
SCRIPT_TABLE(CheatHelper) {
  type.Field("enableSkillShow", &enableSkillShow)
      .Property("logEnabled", &Log::IsEnabled)
      .Property("fxEnabled", [] { return GameSettings::playFX; })
      .Property("fogEnabled", [] { return RenderSettings::Current().fog; })
      .Function("EnableGameLogic", &EnableGameLogic)
      .Function("EnableFX", [](bool enabled) { GameSettings::playFX = enabled; })
      .Function("EnableFog", [](bool enabled) { RenderSettings::Current().fog = enabled; })
      .Function("EnableAnimation", &EnableAnimation)
      .Function("EnableMeshRenderer", &EnableMeshRenderer)
      .Function("EnableSkinnedMeshRenderer", &EnableSkinnedMeshRenderer)
      .Function("EnableRealtimeShadow", &EnableRealtimeShadow)
      .Function("EnablePlayers", &EnablePlayers)
      .Function("EnableNewBloom", &EnableNewBloom)
      .Function("EnablePlanarReflection", &EnablePlanarReflection)
      .Function("EnablePerformanceDebug", &EnablePerformanceDebug);

  // The menu offers these too, but a client that players get has no cheats: they do nothing and answer nil.
  for (const char* command : {"OnToggleCheat", "LockAllAIExcludeSelf", "KillAllMonster", "KillPlayers", "KillSelf",
                              "RecoverAllHP", "RecoverAllArmor", "ToggleSelfPlayerAI", "ShowSelfPlayer", "SetBossValue",
                              "SpawnMonster", "AddBuff", "AddBuffToOpponent", "ClearBuff", "ClearOpponentBuff",
                              "SaveRecent", "GetFightableCharacterInfos", "GetSceneObjectsInfo", "GetRecent"}) {
    // One function fits every name because it takes however many arguments come. The names must
    // exist all the same, since calling a missing one would raise an error in the script.
    type.Function(command, [](ScriptRest arguments) { return Value(); });
  }
}

}  // namespace quillmoor::CheatHelper
