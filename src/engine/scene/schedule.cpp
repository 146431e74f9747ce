/*
 * Calls the hooks of components, their repeated calls and the delayed destructions. A component
 * first joins the first-tick list; RunFirstTicks moves it to the lists of the hooks it overrides,
 * which Run goes through. A component stores its place in each list counted from 1, with 0 for
 * absent. Leaving blanks the entry instead of erasing it, so hooks can add and remove members
 * while a pass goes on by index, and CloseGaps packs the list outside a pass.
 */
#include "engine/scene/private/schedule.hpp"

#include "engine/core/contain.hpp"
#include "engine/core/time.hpp"

namespace engine {

Schedule& Schedule::Instance() {
  static auto& schedule = *new Schedule;
  return schedule;
}

void Schedule::Join(Component& component) {
  if (!component.ticked_) return Insert(kFirstTickList, component);
  for (int list = 0; list < kFirstTickList; ++list) {
    if (component.Overrides(static_cast<Hook>(list))) Insert(list, component);
  }
}

void Schedule::Leave(Component& component) {
  for (int list = 0; list < Component::kListCount; ++list) Remove(list, component);
}

void Schedule::RunFirstTicks() {
  auto& members = lists_[kFirstTickList].members;
  lists_[kFirstTickList].inPass = true;
  // The size is read anew each time round, so components that join during the pass get their first
  // tick in it too.
  for (std::size_t i = 0; i < members.size(); ++i) {
    Component* component = members[i];
    if (!component) continue;
    Remove(kFirstTickList, *component);
    // Must be set before Join, which would otherwise put the component back on this list, and the
    // loop would not end. Joining before FirstTick lets a component that leaves during the call be
    // removed from its hook lists.
    component->ticked_ = true;
    Join(*component);
    Contain([&] { component->FirstTick(); });
  }
  lists_[kFirstTickList].inPass = false;
  CloseGaps(kFirstTickList);
}

void Schedule::Run(Hook hook, void (Component::*method)()) {
  const int list = static_cast<int>(hook);
  CloseGaps(list);
  auto& members = lists_[list].members;
  lists_[list].inPass = true;
  // The count is fixed beforehand: components that join during the pass are first called in the
  // next one.
  for (std::size_t i = 0, count = members.size(); i < count; ++i) {
    if (Component* component = members[i]) Contain([&] { (component->*method)(); });
  }
  lists_[list].inPass = false;
}

bool Schedule::IsAnyoneWaitingFor(Hook hook) const {
  const List& list = lists_[static_cast<int>(hook)];
  return list.members.size() > list.gaps;
}

void Schedule::AddRepeatedCall(Component& owner, float delay, float period, Delegate<void()> callback) {
  repeatedCalls_.push_back({owner, Time::Now() + delay, period, std::move(callback)});
}

void Schedule::CancelRepeatedCalls(const Component& owner) {
  for (RepeatedCall& call : repeatedCalls_) {
    if (call.owner == &owner) call.owner = nullptr;
  }
}

void Schedule::RunRepeatedCalls() {
  for (std::size_t i = 0, count = repeatedCalls_.size(); i < count; ++i) {
    RepeatedCall& call = repeatedCalls_[i];
    if (!call.owner || Time::Now() < call.dueTime) continue;
    // Keeps to the rhythm without catching up. With a period of 0.5, a call due at 10.0 and run at
    // 10.02 is next due at 10.5; run at 12.0, it is next due at 12.0, and the missed calls are
    // dropped.
    call.dueTime = std::max(call.dueTime + call.period, Time::Now());
    if (call.period <= 0.0f) call.owner = nullptr;
    // Runs a copy, because the callback may add repeated calls and so move the vector that holds
    // the original.
    Contain(Delegate<void()>(call.callback));
  }
  std::erase_if(repeatedCalls_, [](const RepeatedCall& call) { return !call.owner; });
}

void Schedule::DestroyLater(Ref<Object> object, float delay) {
  if (object) doomed_.push_back({object, delay > 0.0f ? Time::Now() + delay : 0.0f});
}

void Schedule::RunDestruction() {
  // What the hooks doom in turn goes in this same pass.
  for (std::size_t i = 0; i < doomed_.size(); ++i) {
    if (Time::Now() >= doomed_[i].dueTime) Contain([&] { DestroyImmediate(doomed_[i].object); });
  }
  std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.object || Time::Now() >= doomed.dueTime; });
}

void Schedule::Insert(int list, Component& component) {
  // Packs a full list instead of letting it grow when at least half is gaps: 8 entries with 4 gaps
  // shrink to 4. During a pass this would shift members under the running index.
  auto& [members, gaps, inPass] = lists_[list];
  // A pass may be long in coming: there are no physics steps during a pause, and no debug GUI without a window.
  if (!inPass && members.size() == members.capacity() && 2 * gaps >= members.size()) CloseGaps(list);
  members.push_back(&component);
  component.listPlaces_[list] = static_cast<std::uint32_t>(members.size());
}

void Schedule::Remove(int list, Component& component) {
  // Taking the place out makes a second removal do nothing.
  if (const std::uint32_t place = std::exchange(component.listPlaces_[list], 0)) {
    lists_[list].members[place - 1] = nullptr;
    ++lists_[list].gaps;
  }
}

void Schedule::CloseGaps(int list) {
  if (std::exchange(lists_[list].gaps, 0) == 0) return;
  std::erase(lists_[list].members, nullptr);
  std::uint32_t place = 0;
  for (Component* component : lists_[list].members) component->listPlaces_[list] = ++place;
}

void Destroy(Ref<Object> object) { Schedule::Instance().DestroyLater(object, 0.0f); }

void Destroy(Ref<Object> object, float delay) { Schedule::Instance().DestroyLater(object, delay); }

}  // namespace engine
