/*
 * Watches the visual effects that status effects, logics and actions put on the bearer. Templates
 * come from a small package and arrive some time after they are asked for, so the tests wait for a
 * number of instances before they compare names.
 */
#include "content/resources/resource_manager.hpp"
#include "foundation/settings/game_settings.hpp"
#include "statuseffects/status_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class Looks : public StatusTest {
 protected:
  Looks() {
    // Empty templates are enough, since the tests tell instances apart by name alone.
    InstallPackage({{"effect/Flame.yaml", "{}"},
                    {"effect/BigFlame.yaml", "{}"},
                    {"effect/Two.yaml", "{}"},
                    {"effect/Three.yaml", "{}"}});
    facade->AddManager<ResourceManager>(ManagerName::Resource);
    GameSettings::playFX = true;
  }

  // Keeps the order of the bearer's list and skips its empty entries.
  std::vector<std::string> Showing() const {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& instance : bearer->fxList()) {
      if (instance) names.push_back(instance->GetName());
    }
    return names;
  }

  bool WaitUntilShowing(std::size_t count) {
    return WaitUntil([&] { return Showing().size() == count; });
  }
};

TEST_F(Looks, AnEffectShowsItsClassAndItsStacksUntilItEnds) {
  settings->characterOptions.accumulatedTagFXNames = {"Two", "Three"};
  Define("Burn",
         R"(lifecycle: Forever, duplicateDealType: Accumulate, maxAccumulateTimes: 9, enableAccumulatedTag: true,
                    statusFX: {stateFXName: Flame}, classifiedFXs: [{fxClass: Giant, fx: {stateFXName: BigFlame}}])");
  bearer->fxClass = "Giant";
  // The second stack adds the tag Two and the third replaces it with Three, so the count stays at
  // 2 from there on.
  for (int stacks = 1; stacks <= 3; ++stacks) {
    Add("Burn");
    ASSERT_TRUE(WaitUntilShowing(std::min(stacks, 2)));
  }
  EXPECT_THAT(Showing(), ElementsAre(StartsWith("BigFlame"), StartsWith("Three")));
  Remove("Burn");
  EXPECT_THAT(Showing(), ElementsAre());
}

TEST_F(Looks, ATemplateThatArrivesAfterTheEndShowsOnlyWhenItIsKept) {
  Define("Brief", "lifecycle: Forever, statusFX: {stateFXName: Flame}");
  Define("Kept", "lifecycle: Forever, statusFX: {stateFXName: Flame, keepOnEnd: true}");
  EXPECT_TRUE(Add("Brief") && Add("Kept"));
  // Both effects end before their template has arrived.
  bearer->RemoveAllStatusEffects();
  ASSERT_TRUE(WaitUntil([&] { return !Showing().empty(); }));
  // Gives Brief's instance time to turn up wrongly; both use Flame, so a single name is the proof.
  Step(3);
  EXPECT_THAT(Showing(), ElementsAre(StartsWith("Flame")));
}

TEST_F(Looks, LogicsAndActionsShowThatTheyHaveActed) {
  DefineLasting("Flash", R"(TriggerActionLogic: {triggerOnStart: true},
    AddFXAction: {fx: {stateFXName: Flame}, classifiedFXs: [{fxClass: Giant, fx: {stateFXName: BigFlame}}]},
    ChangeAttrAction: {value: 0.5, triggerFX: {stateFXName: Three}})");
  // A shield of the whole HP absorbs the hit of 1, so the bearer stays at full HP and Flash has
  // nothing to heal.
  DefineLasting("Ward", "ShieldLogic: {value: 1, triggerFX: {stateFXName: Two}}");
  bearer->fxClass = "Giant";
  EXPECT_TRUE(Add("Flash") && Add("Ward"));
  ASSERT_TRUE(WaitUntilShowing(1));
  Hit(*foe, *bearer, 1.0);
  ASSERT_TRUE(WaitUntilShowing(2));
  EXPECT_THAT(Showing(), ElementsAre(StartsWith("BigFlame"), StartsWith("Two"))) << "healing at full HP shows nothing";

  bearer->SetCurHP(100.0);
  Remove("Flash");
  Add("Flash");
  // The first BigFlame and Two remain, and the new run adds a BigFlame and, as it really heals
  // now, Three.
  ASSERT_TRUE(WaitUntilShowing(4));
  EXPECT_THAT(Showing(), ::testing::Contains(StartsWith("Three")));
}

}  // namespace
}  // namespace quillmoor
