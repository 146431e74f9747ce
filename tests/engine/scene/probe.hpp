#pragma once

#include <map>

#include "support/world_test.hpp"

namespace engine {

/// Writes each of its hooks into a journal as "object.Hook", and then does what the test has planned for that entry.
class Probe : public Component {
 public:
  static inline std::vector<std::string> journal;
  static inline std::map<std::string, std::function<void(Probe&)>> plans;

  static std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  void Note(const std::string& hook) {
    const std::string entry = journal.emplace_back(GetName() + "." + hook);
    if (auto plan = plans.extract(entry)) plan.mapped()(*this);
  }

  void Created() override { Note("Created"); }
  void Enabled() override { Note("Enabled"); }
  void FirstTick() override { Note("FirstTick"); }
  void PhysicsTick() override { Note("PhysicsTick"); }
  void Tick() override { Note("Tick"); }
  void LateTick() override { Note("LateTick"); }
  void Disabled() override { Note("Disabled"); }
  void Destroyed() override { Note("Destroyed"); }
  void OnSpawned() override { Note("OnSpawned"); }
  void OnDespawned() override { Note("OnDespawned"); }
};

}  // namespace engine
