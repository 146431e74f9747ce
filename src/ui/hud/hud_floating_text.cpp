#include "ui/hud/hud_floating_text.hpp"

#include <unordered_map>

#include "engine/core/describe.hpp"
#include "engine/core/log.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/hud_root.hpp"

namespace quillmoor {
namespace {

struct Plate {
  Ref<SceneObject> object;
  Ref<SceneObject> characterName;
  Ref<SceneObject> guildInfo;
};

std::unordered_map<std::string, Plate>& FloatingTexts() {
  static std::unordered_map<std::string, Plate> plates;
  return plates;
}

/// A plate that has gone with its HUD root no longer counts.
const Plate* FindPlate(Ref<SceneObject> character) {
  if (!character) return nullptr;
  const auto found = FloatingTexts().find(character->GetName());
  return found != FloatingTexts().end() && found->second.object ? &found->second : nullptr;
}

void ShowText(Ref<SceneObject> object, std::string_view text) {
  if (const Ref<Label> label = object ? object->GetComponent<Label>() : nullptr) label->SetText(text);
}

}  // namespace

ENGINE_TYPE(HudFloatingText, Component) { type.Field("floatingTextPrefab", &HudFloatingText::floatingTextPrefab); }

void HudFloatingText::FirstTick() {
  if (!HUDRoot::go) Destroy(this);
}

void HudFloatingText::OnAddFloatingText(SceneObject& character, Ref<Transform> floatingTarget) {
  if (!floatingTextPrefab || !floatingTarget || FindPlate(character)) return;
  const Ref<SceneObject> plate = WidgetTools::AddChild(HUDRoot::go, floatingTextPrefab);
  if (!plate) return;
  plate->AddComponent<UIFollowTarget>()->target = floatingTarget;
  FloatingTexts()[character.GetName()] = {plate, CommonExtern::FindChild(plate, "CharacterName", false),
                                          CommonExtern::FindChild(plate, "GuildInfo", false)};
}

void HudFloatingText::OnRemoveFloatingText(SceneObject& character) {
  if (const auto entry = FloatingTexts().extract(character.GetName())) Destroy(entry.mapped().object);
}

void HudFloatingText::SetFloatingName(Ref<SceneObject> character, std::string_view name) {
  const Plate* plate = FindPlate(character);
  if (!plate) return Log::Info("not found instance:{0}", character);
  ShowText(plate->characterName, name);
}

void HudFloatingText::SetFloatingTextGuildInfo(Ref<SceneObject> character, std::string_view guildInfo) {
  if (const Plate* plate = FindPlate(character)) ShowText(plate->guildInfo, guildInfo);
}

}  // namespace quillmoor
