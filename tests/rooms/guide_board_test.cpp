/*
 * Checks when a guide board adds, shows, hides and removes its tip text. Lua listeners turn the
 * tip messages into lines of a global table, which the tests read after moving heroes or
 * destroying the board.
 */
#include "support/room_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GuideBoards : public RoomTest {
 protected:
  GuideBoards() {
    RunLua(R"(
      GuideBoardDataManager.Init{{guideBoardID = "gate", text = "Mind the wolves"}}
      heard = {}
      local function note(text) table.insert(heard, text) end
      MessengerLuaHelper.AddListener("OnAddTipText", 2, function(_, pivot) note("add at " .. pivot.name) end)
      MessengerLuaHelper.AddListener("OnShowTipText", 2, function(_, text) note("show " .. text) end)
      MessengerLuaHelper.AddListener("OnRemoveTipText", 1, function() note("remove") end)
    )");
    MakeRoom();
  }

  // Empties the table after reading it, so that each check sees only what is new.
  std::vector<std::string> Heard() {
    auto heard = Eval<std::vector<std::string>>("heard");
    RunLua("heard = {}");
    return heard;
  }

  // The steps after the move let the trigger notice it before the test looks.
  void Put(Ref<Player> hero, float x) {
    hero->GetTransform().SetPosition({x, 0.0f, 0.0f});
    Step(3);
  }
};

TEST_F(GuideBoards, ShowTheirTextOnlyWhileTheLocalHeroStandsInside) {
  const Ref<Player> stranger = MakeHero(kSelf + 1, 2), hero = MakeHero(kSelf, 1);
  const Ref<SceneObject> board = MakeObject(
      "{position: [20, 0, 0], BoxCollider: {isTrigger: true, size: [6, 4, 6]}, GuideBoardLoader: {guideBoardID: "
      "gate}}");
  Step(3);
  EXPECT_THAT(Heard(), ElementsAre("add at HudPivot"));
  EXPECT_FLOAT_EQ(board->GetTransform().Find("HudPivot")->GetLocalPosition().y, 4.1f);

  // The board covers x 17 to 23, so the stranger is inside and still must not bring up the text.
  Put(stranger, 21.0f);
  EXPECT_THAT(Heard(), IsEmpty());
  Put(hero, 19.0f);
  EXPECT_THAT(Heard(), ElementsAre("show Mind the wolves"));
  // Leaving hides the tip by sending an empty text; destroying the board removes the label.
  Put(hero, 0.0f);
  DestroyImmediate(board);
  EXPECT_THAT(Heard(), ElementsAre("show ", "remove"));
}

TEST_F(GuideBoards, OneConditionForBothLeavesTheTipHiddenAndNoColliderMeansNoLabel) {
  MakeObject("GuideBoardLoader: {guideBoardID: gate, openCondition: OnEnable, closeCondition: OnEnable}");
  Step(3);
  EXPECT_THAT(Heard(), ElementsAre("show Mind the wolves", "show "));
}

}  // namespace
}  // namespace quillmoor
