/*
 * Plays character states in an arena and checks what holds at a given frame or time, and what
 * remains once the state is left. A character and its states are written as text, `Enter` switches
 * to a state by name, and the arena is then stepped until a frame, a time or a condition is
 * reached. Many tests go to Idle afterwards, because leaving a state is what must undo its
 * windows, looks and movement. Some turn a character into a replica, which follows its master
 * instead of deciding for itself.
 */
#include "characters/appearance/face_controller.hpp"
#include "characters/player/player.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "net/wire_client_manager.hpp"
#include "render/shadows/shadow.hpp"
#include "statemachine/arena.hpp"
#include "statemachine/states/movement/move_line_states.hpp"
#include "statemachine/states/movement/move_to_state.hpp"
#include "statuseffects/status_effect_repository.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using Scope = GameplayObject::MarkScope;

class CharacterStates : public Arena {
 protected:
  // Stops at the first step whose frame is at least `frame`, which with long steps can lie beyond
  // it. A failed ASSERT leaves only this helper, so the test itself goes on.
  void StepToFrame(Ref<AnimationBasedState> state, int frame) {
    ASSERT_TRUE(StepUntil([&] { return state->GetCurrentAnimationFrame() >= frame; }));
  }
  void StepUntilFinished(Ref<GameObjectBaseState> state) {
    ASSERT_TRUE(StepUntil([&] { return state->isFinished(); }));
  }

  /// Line 1 has three points: (0, 4), (4, 4) and (4, 8).
  void LoadStage() {
    MakeObject(R"(
RoomPlayerPlacer:
/Line: {MoveLine: {moveLineID: 1}, /A: {position: [0, 0, 4]}, /B: {position: [4, 0, 4]}, /C: {position: [4, 0, 8]}}
)")
        ->GetTransform()
        .SetParent(room->GetTransform().Find("BattleConfigs"));
    Make<WireClientManager>();
    // `Template(Clone)` is the name of the object made above, which therefore has to hang under
    // BattleConfigs before the room is initialised.
    room->InitRoom(Eval<ScriptTable>("{battleConfig = 'Template(Clone)'}"));
    log.Take("Request error");  // There is no server to say what to preload.
    room->Resume();
  }
};

TEST_F(CharacterStates, WindowsOpenAndCloseAtTheirFramesAndExitClosesThemAll) {
  const auto monster = Spawn({}, R"(
/Dodge:
  IdleStateAI:
    name: Dodge
    animationStates: Once
    overrideInvincibleStatus: true
    invincibleMixinMode: Mixin
    invincibleStatus: Invincible
    invincibleFrameInfo: [0, 15]
    ignoreAttackDetectionInfos: [[5, 20]]
    showCastInfo: {showCasting: true, startFrame: 3, duration: 2}
)");
  std::vector<bool> castBar;
  Messenger::AddListener(
      MessengerEvents::ON_ENABLE_CHAR_INFO_CAST,
      Callback<Ref<SceneObject>, bool, float>([&](Ref<SceneObject>, bool shown, float) { castBar.push_back(shown); }));
  const auto windows = [&] {
    return std::pair(monster->ContainsInvincibleStatus(InvincibleStatusMask::Invincible),
                     monster->ContainsStatus(CharacterStatusMask::IgnoreAttackDetection));
  };

  const auto dodge = Enter(monster, "Dodge");
  // The window from frame 0 is open on entry, before any step, while the other waits for frame 5.
  // End frames lie outside: 15 already closes the first and 20 the second.
  EXPECT_EQ(windows(), std::pair(true, false));
  StepToFrame(dodge, 14);
  EXPECT_EQ(windows(), std::pair(true, true));
  StepToFrame(dodge, 15);  // The window was met at entry and again in the first update, but mixed in only once.
  EXPECT_EQ(windows(), std::pair(false, true));
  StepToFrame(dodge, 20);
  EXPECT_EQ(windows(), std::pair(false, false));

  Enter(monster, "Idle");
  Enter(monster, "Dodge");
  // At frame 10 both windows are open, so only the exit can have closed them in the next check.
  StepToFrame(dodge, 10);
  Enter(monster, "Idle");
  EXPECT_EQ(windows(), std::pair(false, false));
  // Two passes give one show and one hide each, although the second was cut short.
  EXPECT_THAT(castBar, ElementsAre(true, false, true, false));
}

TEST_F(CharacterStates, RootMotionMovesTheCapsuleUntilItMeetsAWall) {
  std::string points;
  // The 31 points rise in steps of 0.1 to x 3, which curveScale 2 doubles to 6. The comma goes
  // before each point but the first, since JSON allows none after the last.
  for (int frame = 0; frame <= 30; ++frame)
    points += Format("{0}{{\"x\": {1}, \"y\": 0, \"z\": 0}}", frame ? "," : "", frame * 0.1f);
  const auto monster =
      Spawn({}, R"(
AnimCurveManager: {curveItemsJsonData: curves}
/Step: {IdleStateAI: {name: Step, animationStates: Once, curveID: side, curveScale: 2, lookToCurveDirOnEnd: true}}
)",
            {{"shared/curves.json", R"({"curveItems": [{"id": "side", "points": [)" + points + "]}]}"}});

  StepUntilFinished(Enter(monster, "Step"));
  EXPECT_TRUE(Near(Place(monster), {6, 0, 0}, 0.15f));
  // On leaving, it turns the way it has moved. The curve is relative to the character, so the next
  // pass leads in another direction than the first.
  Enter(monster, "Idle");
  EXPECT_TRUE(Near(monster->GetTransform().Forward(), Vector3::right));

  // The near face of the box is at z -3.5 + 0.5 = -3. The capsule's centre stops about 0.4 before
  // that, well short of the 6 units that the curve asks for.
  MakeBox({6, 1, -3.5f}, {10, 2, 1});  // Its right is now along -z.
  StepUntilFinished(Enter(monster, "Step"));
  EXPECT_NEAR(Place(monster).z, -2.6f, 0.15f);
}

TEST_F(CharacterStates, MarksAreSetOnceAtTheirFrameAtAnyFrameRate) {
  const auto monster = Spawn({}, R"(
/Roar: {IdleStateAI: {name: Roar, animationStates: Once, globalMarkActions: [{mark: angry, startFrame: 12}]}}
)");
  // At 240 steps a second, one of 30 frames a second lasts 8 steps, so frame 12 is met again and
  // again. A step of 0.3 s covers 9 frames, so 12 is jumped over and the mark comes at 18.
  for (const float frameTime : {1 / 240.0f, 0.3f}) {
    step = frameTime;
    const auto roar = Enter(monster, "Roar");
    ASSERT_TRUE(StepUntil([&] { return monster->ContainsStateGlobalMark("angry", Scope::Character); }));
    EXPECT_EQ(roar->GetCurrentAnimationFrame(), frameTime < 0.1f ? 12 : 18);
    StepUntilFinished(roar);
    // One removal has to be enough, however many updates met the frame.
    monster->RemoveStateGlobalMark("angry", Scope::Character);
    EXPECT_FALSE(monster->ContainsStateGlobalMark("angry", Scope::Character));
    Enter(monster, "Idle");
    StepSeconds(1.0f);
  }
}

TEST_F(CharacterStates, GlobalActionsLastAsTheirLifecycleSays) {
  const auto monster = Spawn({}, R"(
/Glow: {IdleStateAI: {name: Glow, animationStates: Loop, enableGlobalAction: true, startGlobalAction: {actionName: glow}}}
/Aura:
  IdleStateAI: {name: Aura, animationStates: Loop, enableGlobalAction: true, startGlobalAction: {actionName: aura, lifecycle: Always}}
/Calm: {IdleStateAI: {name: Calm, animationStates: Loop, enableGlobalAction: true, stopGlobalAction: {actionNames: [none, aura]}}}
)");
  Enter(monster, "Glow");
  Step();
  // Entering Glow from Glow ends one pass and begins another, and the end of the old one must not
  // take the action from the new one.
  Enter(monster, "Glow");
  EXPECT_TRUE(monster->ContainsStateGlobalAction("glow"));

  const auto aura = Enter(monster, "Aura");
  EXPECT_FALSE(monster->ContainsStateGlobalAction("glow"));
  Step();
  Enter(monster, "Calm");
  // The action has to outlive the object of the state that started it. Calm stops it in its first
  // step and not on entry, and `none`, which no state here has started, does not keep the names
  // after it from being stopped.
  DestroyImmediate(aura);
  EXPECT_TRUE(monster->ContainsStateGlobalAction("aura"));
  Step();
  EXPECT_FALSE(monster->ContainsStateGlobalAction("aura"));
}

TEST_F(CharacterStates, FaceShadowBubbleAndCommandsComeAtTheirFramesAndExitRestoresTheLooks) {
  const auto monster = Spawn({}, R"(
  shadowPrefab: Blob
  enablePlanarShadow: false
/Face:
  FaceController: {eye: ., gridEye: [2, 1], animations: [{eyeFrames: [1]}, {eyeFrames: [2]}]}
  MeshRenderer: {materials: {shader: Lit}}
/Howl:
  IdleStateAI:
    name: Howl
    animationStates: Once
    disableShadow: true
    faceAnimation: {enabled: true, animationIndex: 1}
    dialogue3D: {dialogueID: awoo, delayFrame: 10, options: {triggerOnce: true}}
    characterCommands: [{command: {command: gather}}, {}, {command: {command: charge}, delayFrame: 20}]
)",
                             {{"Blob.yaml", "Shadow:"}});
  const auto cub = Spawn({3, 0, 0});
  monster->AddSubordinate(cub);
  // Commands and dialogue go into one list, so that their order among each other is checked too.
  std::vector<std::string> heard;
  cub->onCharacterCommand += [&](const std::string& command) { heard.push_back(command); };
  Messenger::AddListener(MessengerEvents::ON_OPEN_DIALOGUE3D,
                         Callback<const OpenDialogueEventArgs&>([&](const auto& args) { heard.push_back(args.text); }));
  const auto looks = [&] {
    // The eyes have two columns, so frame 1 is at offset 0 and frame 2 at 1 / 2 = 0.5.
    // animationIndex counts from 0, so index 1 is the animation that shows frame 2.
    const Vector2 cell = monster->faceController->GetComponent<Renderer>()->GetMaterial()->GetTextureOffset("_MainTex");
    return std::pair(cell.x, monster->shadow->GetObject().IsActiveSelf());
  };

  const auto howl = Enter(monster, "Howl");
  EXPECT_EQ(looks(), std::pair(0.5f, false));
  StepToFrame(howl, 9);
  EXPECT_THAT(heard, ElementsAre("gather"));
  StepUntilFinished(howl);
  // `gather` has no delay, `awoo` waits for frame 10 and `charge` for frame 20. The empty command
  // between them sends nothing.
  EXPECT_THAT(heard, ElementsAre("gather", "awoo", "charge"));
  Enter(monster, "Idle");
  EXPECT_EQ(looks(), std::pair(0.0f, true));

  // triggerOnce holds beyond a single pass: the second one repeats the commands but not the
  // dialogue.
  heard.clear();
  StepUntilFinished(Enter(monster, "Howl"));
  EXPECT_THAT(heard, ElementsAre("gather", "charge"));
}

TEST_F(CharacterStates, ReplicaIgnoresItsTriggersAndMissingClips) {
  const auto monster = Spawn({}, R"(
/Odd:
  IdleStateAI: {name: Odd, animationStates: ., triggers: .}
  AIAnimationState: {name: missing}
  TriggerSkeleton: {transitionState: Idle}
)");
  MakeReplica(*monster);
  Enter(monster, "Odd");
  Step(5);
  // The trigger would lead to Idle, so still being in Odd after five steps shows that the replica
  // did not act on it.
  EXPECT_EQ(monster->GetCurrentStateName(), "Odd");
  EXPECT_THAT(log.TakeErrors(), ElementsAre());
}

TEST_F(CharacterStates, EveryStateSurvivesAnObjectWithoutACharacter) {
  for (const char* type : {"IdleStateEx", "BornState", "MessState", "MoveToState", "MoveToWaypointState",
                           "MigrateState", "RunState", "TeleportState", "CharacterEnableState", "PatrolStateEx",
                           "FollowStateEx", "FleeStateEx", "FindAIMoveTargetState"}) {
    const auto object = MakeObject(Format("{{from: body, /S: {{{0}: {{animationStates: Loop}}}}}}", type),
                                   {{"shared/body.yaml", kBody}});
    const auto fsm = object->GetComponent<AIBehaviors>();
    const auto state = object->GetTransform().Find("S")->GetComponent<CharacterBaseState>();
    // The state is activated on the state machine itself, as there is no character to go through.
    fsm->ChangeActiveState(state);
    Step();
    EXPECT_TRUE(state->isFinished()) << type;
    state->EndState(*fsm);
    // Take tells how often the message was logged. Entry, step and the direct call of EndState
    // together may report the lack only once.
    EXPECT_EQ(log.Take(Format("Character is needed for {0} of game object [Template(Clone)]", type)), 1);
    DestroyImmediate(object);
  }
  // RunState needs a player as well and reports that in a message of its own.
  EXPECT_EQ(log.Take("Player is needed for RunState of object Template(Clone)"), 1);
}

TEST_F(CharacterStates, LifeCycleStatesSwitchCollidersAndDoAwayWithTheirObject) {
  const auto npc = Spawn<NPC>({}, R"(
/Born: {BornState: {name: Born, animationStates: Once, enableColliderFromFrame: 10}}
/Ghost:
  CharacterEnableState: {name: Ghost, animationStates: Loop, changeAtStart: true, startOption: [Disable, NoChange], changeAtEnd: true, endOption: Enable}
/Gone: {DestroyState: {name: Gone, animationStates: Loop, executionMode: DisableAndDelay, delayTime: 0.5}}
)");
  const auto born = Enter(npc, "Born");
  // Frame 9 is the last one without the collider.
  StepToFrame(born, 9);
  EXPECT_FALSE(npc->collidable());
  StepToFrame(born, 10);
  EXPECT_TRUE(npc->collidable());

  Enter(npc, "Ghost");
  // The first start option is for the collider and the second for visibility, which NoChange
  // leaves as it was.
  EXPECT_TRUE(npc->visible() && !npc->collidable());
  Enter(npc, "Idle");
  EXPECT_TRUE(npc->collidable());

  Enter(npc, "Gone");
  // With a delay of 0.5 s the NPC is hidden but still there at 0.4, and destroyed by 0.6. A
  // reference to a destroyed object tests as false.
  StepSeconds(0.4f);
  EXPECT_FALSE(npc->visible());
  StepSeconds(0.2f);
  EXPECT_FALSE(npc);
}

TEST_F(CharacterStates, SelfDestructionKillsAndANewLookComesAfterItsStateHasEnded) {
  const auto monster = Spawn({}, R"(
/Skin: {MeshRenderer: {mesh: cube, materials: {name: calm, shader: Lit}}}
/Rage: {SwitchMaterialState: {name: Rage, animationStates: Once, startTime: 0.5, materials: {name: red, shader: Lit}}}
/Burst: {KillSelfState: {name: Burst, animationStates: Once, disappearImmediately: true}}
)");
  const Ref<Material> calm = monster->materials().at(0);
  Enter(monster, "Rage");
  // Rage is left at once, long before its startTime of 0.5, and still the new material comes: not
  // yet at 0.4 s, but by 0.6.
  const auto burst = Enter(monster, "Burst");
  StepSeconds(0.4f);
  EXPECT_EQ(monster->materials().at(0).Id(), calm.Id());
  StepSeconds(0.2f);
  EXPECT_THAT(monster->materials().at(0)->GetName(), testing::StartsWith("red"));
  // Burst has been running for 0.6 s without killing. The death comes later and takes the object
  // of the state along.
  EXPECT_FALSE(monster->isDead);
  EXPECT_TRUE(StepUntil([&] { return !burst; }, 30));
}

TEST_F(CharacterStates, ConfusedCharacterWandersOnlyWhileItCarriesTheEffect) {
  const auto monster = Spawn({}, R"(
StatusController:
/Mess: {MessState: {name: Mess, animationStates: Loop, movementSpeed: 2, minTime: 1, maxTime: 1, minRotAngle: 180}}
)");
  const JsonObject param{{"buffName", "Dizzy"}};
  // The monster does not carry Dizzy yet, so the state ends in its first step without moving it.
  const auto mess = Enter(monster, "Mess", &param);
  Step();
  EXPECT_TRUE(mess->isFinished());
  EXPECT_TRUE(Near(Place(monster), {}));

  Enter(monster, "Idle");
  // A duration of 60 is far longer than the test, so the effect's end at the bottom can only come
  // from leaving Mess.
  monster->effectRepository->AddEffects(
      *MakeObject("{StatusEffectManager: {statusEffects: .}, StatusEffectEx: {name: Dizzy, duration: 60}}"));
  ASSERT_TRUE(monster->AddStatusEffect("Dizzy", monster->GetObject()));
  Enter(monster, "Mess", &param);
  // Equal times fix each leg at 1 s, or 2 units at speed 2. The turn of 180 degrees leads straight
  // back, so the second leg ends where the first began.
  StepSeconds(1.0f);
  EXPECT_NEAR(Place(monster).Magnitude(), 2.0f, 0.1f);
  StepSeconds(1.0f);
  EXPECT_TRUE(Near(Place(monster), {}, 0.2f));
  Enter(monster, "Idle");
  EXPECT_FALSE(monster->ContainsStatusEffect("Dizzy"));
}

TEST_F(CharacterStates, RunIsSteeredOnItsOwnClientAndGoesStraightOnAReplica) {
  const auto hero = Spawn<Player>({}, "/Run: {RunState: {name: Run, animationStates: Loop}}");
  hero->LockCharacterAI(false);
  Enter(hero, "Run");
  EXPECT_TRUE(hero->movable && !hero->simulateMove);
  Enter(hero, "Idle");
  MakeReplica(*hero);
  Enter(hero, "Run");
  // The two flags swap their values on a replica, and leaving has to clear simulateMove again.
  EXPECT_TRUE(!hero->movable && hero->simulateMove);
  Enter(hero, "Idle");
  EXPECT_FALSE(hero->simulateMove);
}

TEST_F(CharacterStates, GateWithoutACharacterOpensItsCollidersAndAnnouncesIt) {
  const auto gate = MakeObject(R"(
from: body
/Bar: {BoxCollider: {}}
/Open:
  EnableState: {animationStates: Loop, triggers: ., changeAtStart: true, startOption: Disable}
  EventReceivedTrigger: {eventName: Lever, transitionState: Tell}
/Tell: {SendEventState: {animationStates: Once, eventName: Opened, sendOnInit: true}}
)",
                               {{"shared/body.yaml", kBody}});
  int announcements = 0;
  Messenger::AddListener("Opened", Callback<>([&] { ++announcements; }));

  Messenger::Broadcast("Lever");  // Too early: arming forgets it.
  gate->GetComponent<AIBehaviors>()->ChangeActiveState(gate->GetTransform().Find("Open")->GetComponent<BaseState>());
  // The trigger has been armed for three steps, and the early Lever has not led on to Tell. The
  // bar's collider is off from the entry into Open.
  Step(3);
  EXPECT_FALSE(gate->GetComponentInChildren<BoxCollider>()->IsEnabled());
  EXPECT_EQ(announcements, 0);

  Messenger::Broadcast("Lever");
  Step();
  EXPECT_EQ(announcements, 1);
  // sendOnInit accounts for the announcement on entry. The state makes one more later, and two
  // seconds are enough to see that it stays at two.
  StepSeconds(2.0f);
  EXPECT_EQ(announcements, 2);
}

TEST_F(CharacterStates, MoveToWalksToItsTargetAndTellsReplicasWhichThatIs) {
  constexpr char kStates[] = "/Go: {MoveToState: {name: Go, animationStates: Loop, movementSpeed: 4}}";
  const auto master = Spawn({}, kStates), replica = Spawn({10, 0, 0}, kStates);
  const auto target = SpawnOpponent({5, 0, 8});
  const auto go = Cast<MoveToState>(master->GetStateByName("Go"));
  // Only the master gets the target, the distance of 2 at which to stop and the state to go to
  // then. The replica is never set up.
  go->Setup(target->GetTransform(), {}, false, 2.0f, master->GetStateByName("Idle"));
  Enter(master, "Go");
  // Copied while Go is still active. This is the replica's only way to learn the target.
  const JsonObject sent = go->initParam;
  ASSERT_TRUE(StepUntilState(master, "Idle"));
  EXPECT_NEAR(Distance(Place(master), Place(target)), 2.0f, 0.2f);

  MakeReplica(*replica);
  const auto copy = Enter(replica, "Go", &sent);
  StepSeconds(4.0f);
  // The replica starts about 9.4 from the target, which 4 s at speed 4 cover easily. It comes
  // closer than 2 and does not finish, as it leaves stopping to its master.
  EXPECT_LT(Distance(Place(replica), Place(target)), 2.0f);
  EXPECT_FALSE(copy->isFinished());
}

TEST_F(CharacterStates, TeleportJumpsBesideTheOpponentAfterItsWindUp) {
  const auto monster = Spawn({}, R"(
/Blink: {TeleportState: {name: Blink, animationStates: Loop, preTime: 0.5, postTime: 0.2, radiusToCenterMin: 2}}
)");
  const auto opponent = SpawnOpponent({10, 0, 10});
  const auto blink = Enter(monster, "Blink");
  // The jump is due at 0.5 s and the end at 0.5 + 0.2 = 0.7. The checks fall at 0.46, 0.66 and
  // 0.74, on either side of both.
  StepSeconds(0.46f);
  EXPECT_TRUE(Near(Place(monster), {}));
  StepSeconds(0.2f);
  // The opponent lies 2 units along its forward, so this checks distance and facing at once.
  EXPECT_TRUE(Near(Place(monster) + monster->GetTransform().Forward() * 2.0f, Place(opponent), 0.01f));
  EXPECT_FALSE(blink->isFinished());
  StepSeconds(0.08f);
  EXPECT_TRUE(blink->isFinished());
}

TEST_F(CharacterStates, WaypointWalkHoldsWhileLockedAndGoesOnWhereItLeftOffInThisLife) {
  LoadStage();
  const auto monster =
      Spawn({}, "/Walk: {MoveToWaypointState: {name: Walk, animationStates: Loop, moveLineID: 1, movementSpeed: 4}}");
  const auto walk = Enter(monster, "Walk");
  // Beyond x 1 it has passed the first point and is on the leg from (0, 4) to (4, 4).
  ASSERT_TRUE(StepUntil([&] { return Place(monster).x > 1.0f; }));

  monster->LockCharacter(true);
  const Vector3 held = Place(monster);
  StepSeconds(1.0f);
  EXPECT_TRUE(Near(Place(monster), held));
  monster->LockCharacter(false);

  Enter(monster, "Idle");
  Enter(monster, "Walk");
  ASSERT_TRUE(StepUntil([&] { return Place(monster).x > 3.5f; }, 60));
  // It is still on the same leg, so z stays near 4. Making straight for the last point would have
  // led it away from there.
  EXPECT_NEAR(Place(monster).z, 4.0f, 0.5f);
  StepUntilFinished(walk);
  EXPECT_TRUE(Near(Place(monster), {4, 0, 8}, 0.3f));

  // In its next life it starts from the first point again.
  Respawn(*monster);
  monster->moveAgent->TeleportSimple({0, 0.1f, 0});
  Enter(monster, "Walk");
  // From the origin the first point lies straight along z, so x stays at 0. On the way to the last
  // point, (4, 8), it would be at x 1.5 when z is 3.
  ASSERT_TRUE(StepUntil([&] { return Place(monster).z > 3.0f; }));
  EXPECT_NEAR(Place(monster).x, 0.0f, 0.1f);
}

TEST_F(CharacterStates, GroupMigratesAndLeavingTheStateEntersNoStopState) {
  LoadStage();
  constexpr char kStates[] = R"(
/Migrate: {MigrateState: {name: Migrate, animationStates: Loop, moveLineID: 1, movementSpeed: 3, radius: 1}}
/Hurt: {IdleStateAI: {name: Hurt, animationStates: Loop}}
)";
  const auto head = Spawn({}, kStates), follower = Spawn({0, 0, -6}, kStates);
  // The shared ID makes them one group, in which the index puts the head before the follower.
  head->groupID = follower->groupID = 7;
  head->groupIndex = 1;
  follower->groupIndex = 2;

  std::vector<std::string> entered;
  head->OnCurrentStateChangedEvent += [&](const std::string& name) { entered.push_back(name); };
  Enter(head, "Migrate");
  Step(5);
  Enter(head, "Hurt");
  // Migrate is broken off long before the end of the line, and no further state may show up
  // between it and Hurt.
  EXPECT_THAT(entered, ElementsAre("Migrate", "Hurt"));

  const auto lead = Enter(head, "Migrate"), follow = Enter(follower, "Migrate");
  StepUntilFinished(lead);
  EXPECT_TRUE(Near(Place(head), {4, 0, 8}, 0.3f));
  // The head is moved away from the end of the line, so the follower has to finish at the end
  // itself and not wherever the head happens to be.
  head->moveAgent->TeleportSimple({10, 0, 10});
  StepUntilFinished(follow);
  EXPECT_TRUE(Near(Place(follower), {4, 0, 8}, 0.3f));
}

}  // namespace
}  // namespace quillmoor
