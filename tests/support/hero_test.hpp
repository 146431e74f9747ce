#pragma once

#include "characters/combat/attack_context.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "support/near.hpp"
#include "support/room_test.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {

/// A `RoomTest` in a running room whose heroes have skills, and in which effects play.
///
/// A hero's states are "Idle", "Born", "Relive", "Dead", "Dodge", "WindUp" (a premise state), and the skills "Slash"
/// (101, in slot 0) and "Summon" (104, in slot 3), both at level 1. The status effects are "Rage", "Calm" and "Mark";
/// the visual effects "Aura", "Glow" and "Marker", which is the lock-on marker. In Lua, `asked` counts the questions
/// that the game has put to the scripts.
class HeroTest : public RoomTest {
 protected:
  static constexpr int kSlash = 101;
  static constexpr int kSummon = 104;

  explicit HeroTest(Sources sources = {});

  /// The local user's hero, at the origin and facing +z.
  Ref<Player> MakeSelf(std::string_view fields = "", int slot = 1);
  /// A hero of another user and faction.
  Ref<Player> MakeFoe(Vector3 position, std::string_view fields = "");
  /// Any character of the package, not initialised.
  Ref<SceneObject> Spawn(const std::string& resName);

  /// Pushes the joystick along a direction of the world; zero lets go of it.
  static void Push(Vector3 direction);
  /// The instances of a visual effect that are showing.
  static std::vector<Ref<SceneObject>> Playing(std::string_view effectName);
  /// Has the template loaded, so that the effect arrives at once from now on.
  void Preload(const std::string& effectName);

  /// Collects the first argument of an event that has `Rest` after it.
  template <class... Rest>
  std::shared_ptr<std::vector<Value>> Record(std::string_view event) {
    const auto heard = std::make_shared<std::vector<Value>>();
    Messenger::AddListener(event, Callback<Value, Rest...>([heard](Value first, Rest...) { heard->push_back(first); }));
    return heard;
  }

  GameGlobalSettings& settings = *GameGlobalSettings::Instance;

 private:
  int lastFoeID_ = 20;
};

}  // namespace quillmoor
