#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {

/// Who is called each frame, and what is put off until later.
class Schedule {
 public:
  static Schedule& Instance();

  /// For a component that has just come on or gone off.
  void Join(Component& component);
  void Leave(Component& component);

  void RunFirstTicks();
  /// Calls the components in the order in which they joined. Those that join meanwhile wait for the next pass.
  void Run(Hook hook, void (Component::*method)());
  bool IsAnyoneWaitingFor(Hook hook) const;

  void AddRepeatedCall(Component& owner, float delay, float period, Delegate<void()> callback);
  void CancelRepeatedCalls(const Component& owner);
  void RunRepeatedCalls();

  void DestroyLater(Ref<Object> object, float delay);
  void RunDestruction();

 private:
  static constexpr int kFirstTickList = Component::kListCount - 1;

  /// Leaving makes a gap, which is closed by the next pass, or before the list would have to grow.
  struct List {
    std::vector<Component*> members;
    std::size_t gaps = 0;
    bool inPass = false;  ///< Members must keep their places meanwhile.
  };

  struct RepeatedCall {
    Ref<Component> owner;
    float dueTime;
    float period;
    Delegate<void()> callback;
  };

  struct Doomed {
    Ref<Object> object;
    float dueTime;
  };

  void Insert(int list, Component& component);
  void Remove(int list, Component& component);
  void CloseGaps(int list);

  std::array<List, Component::kListCount> lists_;
  std::vector<RepeatedCall> repeatedCalls_;
  std::vector<Doomed> doomed_;
};

}  // namespace engine
