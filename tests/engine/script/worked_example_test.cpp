// The brazier of docs/architecture.md, as it is written there, so that the example stays true.

#include "engine/core/types/describe.hpp"
#include "engine/scene/task.hpp"
#include "engine/script/binding.hpp"
#include "engine/script/interpreter_fixture.hpp"

namespace engine {

/// Shows its flame for `burnTime` after each lighting.
class Brazier : public Component {
 public:
  void Light();

  Ref<SceneObject> flame;
  float burnTime = 3.0f;  ///< Seconds.
  Event<> wentOut;

 private:
  Task<> Burn();

  TaskHandle burning_;
};

ENGINE_TYPE(Brazier, Component) { type.Field("flame", &Brazier::flame).Field("burnTime", &Brazier::burnTime); }

void Brazier::Light() {
  // On the first lighting the handle is still empty. Later this ends the burn in progress, which
  // would otherwise put the new flame out too early and raise wentOut a second time.
  burning_.Stop();
  burning_ = StartTask(Burn());
}

Task<> Brazier::Burn() {
  flame->SetActive(true);
  // A task stopped during this wait never gets to the lines below, so an interrupted burn neither
  // darkens the flame nor raises wentOut.
  co_await Seconds(burnTime);
  flame->SetActive(false);
  wentOut();
}

SCRIPT_CLASS(Brazier) {
  // flame isn't bound here, so C++ has to set it before a script calls Light, as Burn uses it at
  // once.
  type.Function("Light", &Brazier::Light).Field("burnTime", &Brazier::burnTime).Field("wentOut", &Brazier::wentOut);
}

namespace {

TEST_F(WorldTest, BrazierGoesOutAfterItsBurnTime) {
  const auto brazier = Make<Brazier>();
  brazier->flame = SceneObject::Create("Flame", brazier->GetTransform());
  brazier->Light();
  StepSeconds(2.9f);
  EXPECT_TRUE(brazier->flame->IsActiveSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(brazier->flame->IsActiveSelf());
}

using WorkedExample = InterpreterFixture;

TEST_F(WorkedExample, AScriptLightsTheBrazierAgainAndHearsItGoOut) {
  const auto brazier = Make<Brazier>();
  brazier->flame = SceneObject::Create("Flame", brazier->GetTransform());
  lua.Globals().Set("brazier", brazier);
  lua.DoString("outs = 0; brazier.burnTime = 1; brazier.wentOut = brazier.wentOut + function() outs = outs + 1 end");
  lua.DoString("brazier:Light()");
  StepSeconds(0.5f);
  lua.DoString("brazier:Light()");
  StepSeconds(0.9f);
  // The second lighting came at 0.5 and it is now 1.4: past the first burn's end at 1.0, short of
  // the second's at 1.5. The next step reaches 1.6.
  EXPECT_TRUE(brazier->flame->IsActiveSelf()) << "lighting again starts the burn over";
  StepSeconds(0.2f);
  EXPECT_FALSE(brazier->flame->IsActiveSelf());
  EXPECT_EQ(lua.Evaluate<int>("return outs"), 1);
}

}  // namespace
}  // namespace engine
