#pragma once

#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Keeps a name plate, with the labels "CharacterName" and "GuildInfo", over each character that is added. Plates are
/// known by the name of their character's object, to all instances alike.
class HudFloatingText : public Component {
 public:
  void OnAddFloatingText(SceneObject& character, Ref<Transform> floatingTarget);
  void OnRemoveFloatingText(SceneObject& character);

  static void SetFloatingName(Ref<SceneObject> character, std::string_view name);
  static void SetFloatingTextGuildInfo(Ref<SceneObject> character, std::string_view guildInfo);

  /// Destroys the component when there is no HUD root.
  void FirstTick() override;

  AssetRef<SceneObject> floatingTextPrefab;
};

}  // namespace quillmoor
