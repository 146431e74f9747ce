/*
 * Makes name plates under the HUD root and sets their texts afterwards. OnAddFloatingText creates
 * the plate, ties it to its target and files it in one static map, where the static setters and
 * the removal find it. A character has to be added before its texts are set, since a text without
 * a plate is dropped. Its object must keep its name until removal, as that name is the key.
 */
#include "ui/hud/hud_floating_text.hpp"

#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/hud_root.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {
namespace {

// The labels are looked up once, when the plate is made. Either may be null, so test before use.
struct Plate {
  Ref<SceneObject> object;
  Ref<Label> characterName;
  Ref<Label> guildInfo;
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

}  // namespace

ENGINE_TYPE(HudFloatingText, Component) { type.Field("floatingTextPrefab", &HudFloatingText::floatingTextPrefab); }

void HudFloatingText::FirstTick() {
  if (!HUDRoot::go) Destroy(this);
}

void HudFloatingText::OnAddFloatingText(SceneObject& character, Ref<Transform> floatingTarget) {
  // A second object of the same name gets no plate while the first one's is alive.
  if (!floatingTextPrefab || !floatingTarget || FindPlate(character)) return;
  const Ref<SceneObject> plate = WidgetTools::AddChild(HUDRoot::go, floatingTextPrefab);
  if (!plate) return;
  plate->AddComponent<UIFollowTarget>()->target = floatingTarget;
  const auto label = [&](std::string_view name) {
    return UIParts::On<Label>(CommonExtern::FindChild(plate, name, false));
  };
  // Assigning, unlike emplace, replaces an entry whose plate has gone.
  FloatingTexts()[character.GetName()] = {plate, label("CharacterName"), label("GuildInfo")};
}

void HudFloatingText::OnRemoveFloatingText(SceneObject& character) {
  // For an unknown name extract gives an empty node, and nothing happens.
  if (const auto entry = FloatingTexts().extract(character.GetName())) Destroy(entry.mapped().object);
}

void HudFloatingText::SetFloatingName(Ref<SceneObject> character, std::string_view name) {
  const Plate* plate = FindPlate(character);
  if (!plate) return Log::Info("not found instance:{0}", character);
  if (plate->characterName) plate->characterName->SetText(name);
}

void HudFloatingText::SetFloatingTextGuildInfo(Ref<SceneObject> character, std::string_view guildInfo) {
  const Plate* plate = FindPlate(character);
  if (plate && plate->guildInfo) plate->guildInfo->SetText(guildInfo);
}

}  // namespace quillmoor
