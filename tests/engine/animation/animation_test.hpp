#pragma once

#include "engine/animation/animation_clip.hpp"
#include "support/content.hpp"
#include "support/near.hpp"
#include "support/world_test.hpp"

namespace engine {

/// Frames last an eighth of a second, so that times add up exactly.
class AnimationTest : public WorldTest {
 protected:
  AnimationTest() { step = 0.125f; }

  /// An object with these components and a child "Arm". Each of the clips lasts a second: "swing" moves the arm from 0
  /// to 8 along x, and "idle", which loops, holds it at -8.
  static Ref<SceneObject> MakeFigure(const std::string& components) {
    return MakeObject(components + "\n/Arm: {}", {{"figure.clips.yaml", R"(
swing:
  tracks: [{path: Arm, channel: Position, keys: [[0, 0, 0, 0], [1, 8, 0, 0]]}]
  events: [[0, start], [0.5, hit], [1, end]]
idle:
  length: 1
  wrapMode: Loop
  tracks: [{path: Arm, channel: Position, keys: [[0, -8, 0, 0]]}]
)"}});
  }

  static float ArmOf(const Component& figure) { return figure.GetTransform().Find("Arm")->GetLocalPosition().x; }
};

}  // namespace engine
