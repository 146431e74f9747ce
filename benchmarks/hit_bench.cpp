#include <benchmark/benchmark.h>

#include "characters/combat/attack_info.hpp"
#include "characters/combat/character_attack_controller.hpp"
#include "characters/entity/faction_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "support/battle_test.hpp"

namespace quillmoor {
namespace {

/// Runs `work` until it is warm, then times it and reports how often one run asks the heap for memory.
void Measure(benchmark::State& state, const auto& work) {
  for (int i = 0; i < 100; ++i) work();
  std::size_t allocations = 0;
  for (auto _ : state) allocations += CountAllocations(work);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

/// A box from its pool, the frame in which it finds its victim, damage, knock-back and the injury state, and the box
/// back to the pool. The time includes that whole frame of both fighters.
void Hit(benchmark::State& state) {
  Log::SetFilter(LogLevel::Warning);
  BattleArena arena;
  const auto attacker = arena.AddFighter(
      {.name = "Attacker",
       .faction = Faction::PlayerA,
       .attackEffects = R"({"id": 1, "attackFlinch": 0.5, "turnAround": 1, "nextStateName": "Injury"})"});
  const auto victim = arena.AddFighter({.name = "Victim"});
  attacker->SetCrit(0.3f);
  AttackInfo attack;
  attack.boxSize = {2, 2, 3};
  attack.effectID = 1;

  Measure(state, [&] {
    victim->SetCurHP(victim->maxHP());
    victim->GetTransform().SetPosition({0, 0, 2});
    attack.Start(*attacker->attackController);
    World::Step(BattleArena::kFrame);
    attack.Stop(*attacker->attackController);
    if (victim->curHP() == victim->maxHP()) state.SkipWithError("The box missed");
  });
  World::Shutdown();
}
BENCHMARK(Hit)->Unit(benchmark::kMicrosecond);

/// The nearest of 100 monsters, and the best of them to lock on to.
void HitTargetQuery(benchmark::State& state) {
  Log::SetFilter(LogLevel::Warning);
  BattleArena arena;
  const auto hero = arena.AddFighter({.name = "Hero", .faction = Faction::PlayerA});
  for (int i = 0; i < 100; ++i) {
    arena.AddFighter({.name = Format("Monster{0}", i),
                      .at = {static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 2 - 9}});
  }
  AutoLockInfo lock{.lockInAngle = 120, .lockInDistance = 8};

  Measure(state, [&] {
    benchmark::DoNotOptimize(FactionManager::FindOpponent(*hero, 20, CharacterFindMode::Closest));
    benchmark::DoNotOptimize(FactionManager::FindOpponentToLock(*hero, Vector3::forward, lock, false));
  });
  World::Shutdown();
}
BENCHMARK(HitTargetQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillmoor
