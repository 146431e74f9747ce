/*
 * Checks that room behaviours for music and sky take back their own effect when they end, by
 * listening to the audio output and by reading a global shader value.
 */
#include "engine/graphics/shader.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "render/scene/shader_controller.hpp"
#include "rooms/behaviours/room_behavior.hpp"
#include "ui/audio/audio_test.hpp"

namespace quillmoor {
namespace {

class Ambience : public AudioTest {
 protected:
  static Ref<RoomBehavior> Activated(std::string yaml) {
    const Ref<RoomBehavior> behavior = MakeObject(std::move(yaml))->GetComponent<RoomBehavior>();
    behavior->Begin();
    behavior->SetActivated(true);
    return behavior;
  }

  bool IsMusicHeard() { return Listen(5).Both() > kSilence; }
};

TEST_F(Ambience, ABehaviourFadesOutOnlyItsOwnMusic) {
  // The end comes straight after activation, within the delay of 1, so the clip must never become
  // audible.
  Activated("RoomPlayAudioBehavoir: {clip: title, delay: 1}")->End();
  EXPECT_FALSE(IsMusicHeard());

  const auto replaced = Activated("RoomPlayAudioBehavoir: {clip: title}");
  EXPECT_TRUE(IsMusicHeard());
  const auto playing = Activated("RoomPlayAudioBehavoir: {clip: battle}");
  Step(2);
  // The battle clip has taken over by now, so ending the title's behaviour must not silence it.
  replaced->End();
  EXPECT_TRUE(IsMusicHeard());
  playing->End();
  EXPECT_FALSE(IsMusicHeard());

  Activated("RoomPlayAudioBehavoir: {clip: title}");
  Step(2);
  // The fade-out no longer runs once activated, yet it silences music that another behaviour
  // started.
  EXPECT_FALSE(Activated("RoomFadeOutAudioBehavior:")->isRunning());
  EXPECT_FALSE(IsMusicHeard());
}

TEST_F(Ambience, DuskLastsUntilItsBehaviourEndsOrIsDestroyed) {
  Make<GameGlobalSettings>();
  Make<ShaderController>();
  const auto skyAfterFade = [this] {
    StepSeconds(3);
    return Shader::Globals().GetFloat("_SkyBoxRate");
  };
  constexpr char kDusk[] = "RoomSceneDisplayBehavoir: {skyBoxMode: Dusky}";

  const auto ended = Activated(kDusk);
  EXPECT_GT(skyAfterFade(), 0.5f);
  ended->End();
  EXPECT_LT(skyAfterFade(), 0.1f);

  const auto destroyed = Activated(kDusk);
  EXPECT_GT(skyAfterFade(), 0.5f);
  // No End() is called here; destruction alone must bring the sky back.
  Destroy(destroyed);
  EXPECT_LT(skyAfterFade(), 0.1f);
}

}  // namespace
}  // namespace quillmoor
