/*
 * Starts looping sounds by stepping small scenes built from inline text, ends what owns them in
 * different ways, and counts the entries of Flat() to see which still play.
 */
#include "rooms/scenes/dungeon.hpp"
#include "ui/audio/audio_test.hpp"

namespace quillmoor {
namespace {

using RoomSounds = AudioTest;

TEST_F(RoomSounds, OnTheDiceBoardOneFootstepLoopPlaysAndStopsHoweverTheRunEnds) {
  const std::pair<const char*, void (*)(Dungeon&)> endings[] = {
      {"arrival", [](Dungeon& board) { board.moveSpeed = 1000.0f; }},
      {"jump", [](Dungeon& board) { board.MoveToSlotImmediately(1); }},
      {"lost token", [](Dungeon& board) { DestroyImmediate(Ref(&board.player->GetObject())); }},
      {"lost board", [](Dungeon& board) { DestroyImmediate(Ref(&board.GetObject())); }},
  };
  for (const auto& [ending, end] : endings) {
    SCOPED_TRACE(ending);
    MakeObject(R"(
      Dungeon: {player: Token, slotRoot: Squares, moveSpeed: 0.1, stepSound: {audioClip: hum}}
      /Token: {}
      /Squares: {/A: {}, /B: {position: [2, 0, 0]}, /C: {position: [4, 0, 0]}}
    )");
    Step();
    Dungeon& board = *Dungeon::current;
    bool arrived = false;
    // The second move starts before the first has advanced a frame, so the single entry counted
    // below shows that replacing a run does not stack a second loop.
    board.MoveToSlot(2, nullptr);
    board.MoveToSlot(1, [&] { arrived = true; });
    Step();
    ASSERT_EQ(Flat().size(), 1u);

    end(board);
    Step(2);
    ASSERT_EQ(Flat().size(), 0u);
    // The callback belongs to reaching the slot alone; a jump, even to the same slot 1, must drop
    // it unheard.
    EXPECT_EQ(arrived, std::string_view(ending) == "arrival");
  }
}

TEST_F(RoomSounds, ARewardsKeptSoundOutlivesItsStateWhateverItsFrame) {
  MakeObject(R"(
    Reward:
    CapsuleController:
    CharacterMoveAgent:
    AIBehaviors: {initialState: Waiting, states: [Waiting, Gone]}
    /Waiting:
      RewardPickingState:
        name: Waiting
        duration: 0.5
        triggers: .
        audioInfos: [{audioClip: hum, is2D: true}, {audioClip: title, is2D: true, keepOnEnd: true, keepAfterFrame: 5}]
      StateEndTrigger: {transitionState: Gone}
    /Gone: {RewardDisappearState: {name: Gone, duration: 60}}
  )");
  Step(2);
  EXPECT_EQ(Flat().size(), 2u);
  // Waiting lasts 0.5 seconds, so after another second the plain hum has gone with its state and
  // the clip marked keepOnEnd remains.
  StepSeconds(1.0f);
  EXPECT_EQ(Flat().size(), 1u);
}

}  // namespace
}  // namespace quillmoor
