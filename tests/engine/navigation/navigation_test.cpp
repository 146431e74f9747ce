/*
 * Runs agents over graphs that a Pathfinder builds from box colliders, stepping the world until
 * they arrive or a time has passed. The fixture supplies floor, wall, pathfinder, target and
 * walker, and tests move these or change settings before stepping on. Changed scenery counts only
 * after a scan, so tests that alter it call Scan again. Later tests save, damage, forge and pack
 * graphs, and check that bad input is refused with a log line.
 */
#include <zlib.h>

#include "engine/assets/text_asset.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/navigation/mesh_agent.hpp"
#include "engine/navigation/path_agent.hpp"
#include "engine/navigation/pathfinder.hpp"
#include "support/content.hpp"
#include "support/near.hpp"
#include "support/scenery.hpp"
#include "support/world_test.hpp"

namespace engine {

// Counts arrivals, so that a test can tell one from merely standing near the target, and notice
// repeats.
class CountingAgent : public PathAgent {
 public:
  void OnTargetReached() override { ++arrivals; }

  int arrivals = 0;
};

ENGINE_TYPE(CountingAgent, PathAgent) {}

namespace {

/// A floor 30 wide, with a wall 12 long across its middle, between the agent and its target.
class NavigationTest : public WorldTest {
 protected:
  NavigationTest() {
    // The wall covers x from -6 to 6, so the straight way from z -5 to z 5 is blocked and the
    // agent must pass one of its ends.
    target->SetPosition({0, 0, 5});
    agent->target = target;
    agent->maxSpeed = 5;
    agent->acceleration = 30;
    agent->slowdownTime = 0.2f;
    agent->endReachedDistance = 0.2f;
    agent->repathInterval = 0.2f;
  }

  Vector3 Position() const { return agent->GetTransform().GetPosition(); }
  bool Arrives() {
    // Compares with the count at the time of the call, so earlier arrivals do not satisfy it.
    return StepUntil([this, before = agent->arrivals] { return agent->arrivals > before; }, 500);
  }

  Ref<BoxCollider> floor = MakeFloor(30);
  Ref<BoxCollider> wall = MakeBox({0, 1.5f, 0}, {12, 3, 1});
  Ref<Pathfinder> pathfinder = Make<Pathfinder>();
  Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
  Ref<CountingAgent> agent = MakeWalker({0, 0, -5})->GetObject().AddComponent<CountingAgent>();
};

TEST_F(NavigationTest, WalksRoundAnObstacleToAMovingTargetAndArrivesOnce) {
  float widest = 0;
  for (int frame = 0; frame < 160; ++frame) {
    // After 160 frames the target has moved by 2 and 4, from {0, 0, 5} to {2, 0, 9}.
    target->Translate({0.0125f, 0, 0.025f});
    Step();
    widest = std::max(widest, std::abs(Position().x));
  }
  ASSERT_TRUE(Arrives());
  // The wall ends at 6, so the agent must keep its own clearance beyond that without a wide
  // detour.
  EXPECT_GT(widest, 6.5f);
  EXPECT_LT(widest, 7.5f);
  // The agent stops within endReachedDistance, 0.2, and the rest is slack for rounding.
  EXPECT_TRUE(Near(Position(), {2, 0, 9}, 0.21f));
  StepSeconds(1);
  EXPECT_EQ(agent->arrivals, 1);
}

TEST_F(NavigationTest, SurvivesRebuildsAndTheLossOfItsGraph) {
  // Only the explicit search plans a path, so a timed repath cannot hide a failure to react to the
  // rebuild.
  agent->repeatedlySearchPaths = false;
  Step();
  agent->SearchPath();
  StepSeconds(0.5f);

  // The way that it was taking is closed.
  const float side = Math::Sign(Position().x);
  // The wall now runs from the floor's edge at 15 on the chosen side to -6 on the other, so the
  // agent has to turn back and pass the far end.
  wall->SetSize({21, 3, 1});
  wall->GetTransform().SetPosition({4.5f * side, 1.5f, 0});
  pathfinder->Scan();
  ASSERT_TRUE(StepUntil([&] { return Position().z > 1; }, 500));
  EXPECT_LT(Position().x * side, -5);

  // The agent is past the wall by now and must finish without a graph.
  DestroyImmediate(pathfinder);
  ASSERT_TRUE(Arrives());
  EXPECT_TRUE(Near(Position(), {0, 0, 5}, 0.21f));
}

TEST_F(NavigationTest, StopsAtTheEdgeWhenTheTargetIsOutOfReach) {
  // The floor ends at x -15, so the agent arrives at the nearest point it can stand on, a little
  // inside the edge.
  target->SetPosition({-25, 0, -5});
  ASSERT_TRUE(Arrives());
  EXPECT_TRUE(Near(Position(), {-14.2f, 0, -5}, 0.4f));

  // As wide as the floor, the wall leaves no way round, and the agent must stop in front of its
  // near face at z -0.5.
  wall->SetSize({30, 3, 1});
  pathfinder->Scan();
  target->SetPosition({0, 0, 5});
  ASSERT_TRUE(Arrives());
  EXPECT_TRUE(Near(Position(), {0, 0, -1.3f}, 0.4f));
}

TEST_F(NavigationTest, TheEndOfAnOldPlanIsNoArrival) {
  // Long enough that no timed repath helps: the plan still leads to x 2 when the target moves to
  // 8, and its end must not count as arriving.
  agent->repathInterval = 100;
  target->SetPosition({2, 0, -5});
  Step(2);
  target->SetPosition({8, 0, -5});
  ASSERT_TRUE(Arrives());
  EXPECT_TRUE(Near(Position(), {8, 0, -5}, 0.21f));
}

TEST_F(NavigationTest, TurnsAndSlowsAsItIsSetTo) {
  target->SetPosition({14, 0, -5});
  agent->rotationSpeed = 0;
  StepSeconds(0.5f);
  EXPECT_EQ(agent->GetTransform().GetRotation(), Quaternion::identity);
  // With no turning allowed, the agent reaches full speed sideways, although it faces 90 degrees
  // away.
  EXPECT_TRUE(Near(agent->GetVelocity(), {5, 0, 0}, 0.01f));

  agent->rotationSpeed = 60;
  StepSeconds(0.5f);
  // Half a second at 60 degrees a second.
  EXPECT_NEAR(agent->GetTransform().GetEulerAngles().y, 30, 0.1f);
  // Still 60 degrees off: 5 x (0.2 + 0.8 cos 60).
  EXPECT_NEAR(agent->GetVelocity().x, 3, 0.01f);
  agent->slowWhenNotFacingTarget = false;
  // Going from 3 to 5 at an acceleration of 30 takes about 0.07 seconds.
  Step(5);
  EXPECT_NEAR(agent->GetVelocity().x, 5, 0.01f);
}

TEST_F(NavigationTest, FindsTheGroundWithoutAControllerAndItsWayAfterATeleport) {
  agent->GetComponent<CapsuleController>()->SetEnabled(false);
  agent->repathInterval = 100;
  StepSeconds(0.5f);
  // Puts the agent 1 above the floor and beyond the target, far from the path it had planned, with
  // no timed repath to help.
  agent->GetTransform().SetPosition({0, 1, 9});
  Step(70);
  EXPECT_TRUE(Near(Position(), {0, 0, 5}, 0.21f));
  EXPECT_NEAR(Position().y, 0, 1e-3f);
}

TEST_F(NavigationTest, RefittedBoundsCoverSceneryThatHasMoved) {
  agent->SetEnabled(false);
  pathfinder->GetTransform().SetPosition({0, 0, 40});
  pathfinder->FitBoundsToScene(0);
  // The floor now spans z 5 to 35, while the fitted bounds still end where it ended before, at 15.
  floor->GetTransform().Translate({0, 0, 20});
  const auto nearest = [&] {
    pathfinder->Scan();
    return Pathfinder::GraphNear({})->FindNearest({0, 0, 30})->z;
  };
  EXPECT_LT(nearest(), 15);
  pathfinder->FitBoundsToScene(0);
  // Refitting follows the scenery, not the pathfinder's own position at z 40.
  EXPECT_FLOAT_EQ(nearest(), 30);
}

TEST_F(NavigationTest, AMeshAgentCrossesALinkThatAPathAgentAvoids) {
  // Its top is at y 2 and it begins at z 19, 4 beyond the floor's edge, so only the link leads
  // there.
  MakeBox({0, 1.5f, 22}, {6, 1, 6});
  const auto link = Make<NavigationLink>();
  link->start = {0, 0, 13};
  link->end = {0, 2, 21};
  target->SetPosition({1, 2, 23});
  const auto glider = Make<MeshAgent>();
  glider->GetTransform().SetPosition({4, 0, -5});
  glider->SetDestination(target->GetPosition());

  ASSERT_TRUE(StepUntil([&] { return glider->IsOnLink(); }));
  EXPECT_TRUE(Near(glider->GetTransform().GetPosition(), link->start, 0.4f));
  EXPECT_TRUE(Near(glider->GetCurrentLink()->end, link->end, 0.2f));
  StepSeconds(6);
  EXPECT_FALSE(glider->IsOnLink());
  EXPECT_TRUE(Near(glider->GetTransform().GetPosition(), {1, 2, 23}, 0.2f));
  EXPECT_EQ(agent->arrivals, 1);
  // The path agent counts as arrived on the floor, which ends at z 15.
  EXPECT_LT(Position().z, 15);
}

TEST_F(NavigationTest, SavedGraphsLoadAndDamagedOnesDoNot) {
  // Differs from the settings of a new Pathfinder if those are not loaded along with the graph.
  pathfinder->graphs[0].agentRadius = 0.75f;
  pathfinder->Scan();
  const std::string bytes = NavigationGraph::Save(pathfinder->GetBuiltGraphs());

  const auto loaded = Make<Pathfinder>();
  ASSERT_TRUE(loaded->Load(bytes));
  EXPECT_EQ(loaded->graphs.at(0).agentRadius, 0.75f);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    // Flips one bit, so the byte is sure to change.
    damaged[i] ^= 0x10;
    ASSERT_FALSE(NavigationGraph::Load(damaged)) << i;
    ASSERT_FALSE(NavigationGraph::Load(bytes.substr(0, i))) << i;
  }
  EXPECT_FALSE(loaded->Load("nonsense"));
  // Only the pathfinder's load writes a log line; the many refusals by NavigationGraph::Load above
  // write none.
  EXPECT_EQ(log.Take("damaged"), 1);
  EXPECT_TRUE(Arrives());
}

TEST_F(NavigationTest, ForgedGraphsWithAGoodChecksumAreRefusedOrHarmless) {
  pathfinder->Scan();
  const std::string bytes = NavigationGraph::Save(pathfinder->GetBuiltGraphs());
  int refused = 0;
  for (std::size_t i = 8; i < bytes.size(); ++i) {
    std::string forged = bytes;
    forged[i] = static_cast<char>(Random::Range(0, 256));
    // Bytes 4 to 7 hold a checksum of everything from byte 8 on. Renewing it lets the forged byte
    // reach the checks behind it.
    const auto sum = static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<Bytef*>(&forged[8]), forged.size() - 8));
    std::memcpy(&forged[4], &sum, sizeof sum);
    refused += !pathfinder->Load(forged);
    Route route(Route::Links::Use);
    // Runs whether or not the load was refused, since planning over an accepted forgery must not
    // crash either.
    route.Plan({0, 0, -5}, {0, 0, 5});
    route.MoveTo(route.NextLeg().corner);
  }
  EXPECT_GT(refused, 100);
  EXPECT_EQ(log.Take("damaged"), refused);
}

TEST_F(NavigationTest, ThePackerBakesGraphsFromAScene) {
  Sources sources = {{"scene/arena.scene.yaml", R"(
/Floor: {position: [0, 3, 0], BoxCollider: {size: [20, 2, 20]}}
/Annex: {position: [15, 3, 0], active: false, BoxCollider: {size: [10, 2, 20]}}
/Zone: {position: [15, 3, 0], BoxCollider: {size: [10, 2, 20], isTrigger: true}}
)"},
                     {"scene/arena.navigation.yaml", "{scenery: arena, graphs: [{agentRadius: 2}]}"}};
  ASSERT_TRUE(pathfinder->Load(ImportAsset<TextAsset>("scene/arena.navigation.yaml", sources)->bytes));
  // The floor's top is at y 4 and its edge at x 10, which a radius of 2 brings in to about 8. The
  // inactive annex and the trigger zone would reach further, but do not count.
  EXPECT_TRUE(Near(*Pathfinder::GraphNear({})->FindNearest({15, 4, 0}), {7.8f, 4, 0}, 0.3f));

  sources["scene/arena.navigation.yaml"] = "scenery: arena\ngraphs: [{mask: Nothing}]";
  EXPECT_THAT(PackErrors(sources), testing::HasSubstr("arena.navigation.yaml:2: "));
  log.Take("no colliders");
  sources["scene/arena.navigation.yaml"] = "scenery: nowhere";
  EXPECT_THAT(PackErrors(sources), testing::HasSubstr("no scene or template 'nowhere'"));
}

TEST_F(NavigationTest, BadSettingsAndPositionsAreRefused) {
  const std::function<void(GraphSettings&)> faults[] = {
      [](GraphSettings& settings) { settings.cellSize = 0; },
      [](GraphSettings& settings) { settings.agentRadius = NAN; },
      [](GraphSettings& settings) { settings.boundsSize = {-10, 5, 10}; },
      [](GraphSettings& settings) { settings.boundsSize = {9000, 5, 9000}; },
      [](GraphSettings& settings) { settings.mask = 0; },
      [](GraphSettings& settings) { settings.agentRadius = 20; },
  };
  for (const auto& spoil : faults) {
    // Resets the settings first, so each case has just one fault. The last radius, 20, is valid in
    // itself but leaves no room on a floor that reaches only 15 from its centre.
    spoil(pathfinder->graphs[0] = {});
    pathfinder->Scan();
    EXPECT_TRUE(pathfinder->GetBuiltGraphs().empty());
    EXPECT_EQ(log.Take("Cannot build a navigation graph"), 1);
  }

  pathfinder->graphs[0] = {};
  Make<MeshAgent>()->SetDestination({NAN, 0, 0});
  Step(3);
  // Three steps give one message, so a failed plan is not reported again at each step.
  EXPECT_EQ(log.Take("Cannot plan a path"), 1);
}

}  // namespace
}  // namespace engine
