#pragma once

#include "engine/graphics/render_settings.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_settings.hpp"
#include "support/graphics_test.hpp"
#include "support/sample_shaders.hpp"

namespace quillmoor {

/// Sets the level and has the game apply it.
inline void SetQuality(int level) {
  GameSettings::quality = level;
  Messenger::Broadcast("OnApplyQuality");
}

/// Draws with the sample's shaders, at high quality and in an even white light.
class SampleEffectsTest : public GraphicsTest {
 protected:
  SampleEffectsTest() {
    InstallPackage(SampleShaders());
    RenderSettings::Current().ambientLight = Color::white;
    GameSettings::quality = GameQuality::High;
  }

  static AssetRef<Material> Paint(std::string_view shader, Color color = Color::white) {
    const auto material = MakeAsset<Material>(Shader::Find(shader));
    material->SetMainColor(color);
    return material;
  }

  Ref<Camera> camera = MakeCamera();
};

}  // namespace quillmoor
