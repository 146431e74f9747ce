/*
 * Each step looks up its scene objects by name and path, then changes them or leaves something on
 * them that raises a tutorial event later. `Created` finds the "Tutorials" root and prepares the
 * mask, on which `ShowMask` depends. What `ShowMask` adds besides the mask is recorded as undo
 * actions in `onMaskClosed_`, and `CloseMask` runs them. Effects arrive through a callback, and
 * `fxMap_` records which are still wanted by then.
 */
#include "ui/tutorial/ui_tutorial.hpp"

#include <algorithm>
#include <stdexcept>

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/layout/child_layout.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/text_util.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/follow/follower.hpp"
#include "ui/tutorial/tutorial_event_trigger.hpp"
#include "ui/tutorial/tutorial_mask.hpp"
#include "ui/ui_parts.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {
namespace {

using CommonExtern::AddComponentSafe;
using Condition = TutorialEventTrigger::Condition;

Ref<SceneObject> FindElement(std::string_view root, std::string_view path) {
  // Inactive elements are found too, since some steps exist to show a hidden one. A miss is logged
  // here, so callers simply return on null.
  return UIUtils::FindUIObject(root, path, /*ignoreInactive=*/false, /*logErrorOnMiss=*/true);
}

Condition ParseCondition(std::string_view name) {
  if (const auto condition = ParseEnum<Condition>(name)) return *condition;
  throw std::invalid_argument(Format("'{0}' is not a tutorial event condition", name));
}

Ref<FightableCharacter> FindFighter(std::string_view name) {
  const auto fighter = Cast<FightableCharacter>(RoomStatic::GetCharacter(name));
  // A character of another kind is reported just like a missing one.
  if (!fighter) Log::Error("Cannot find fightable character : {0}", name);
  return fighter;
}

/// Raises the tutorial event the first time that `event` comes with arguments which are accepted.
template <class Accept, class... Args>
void ListenOnce(Event<Args...>& event, std::string tutoEventID, Accept accept) {
  struct Listener {
    void operator()(Args... args) const {
      if (!accept(args...)) return;
      *spent = true;
      // By now the handler is marked as spent, so if a listener of this broadcast causes `event`
      // again, the tutorial event is not raised twice.
      Messenger::Broadcast(MessengerEvents::TUTORIAL_EVENT, eventID);
    }
    /// The event skips an expired handler, and drops it in time.
    bool IsExpired() const { return *spent; }

    Accept accept;
    std::string eventID;
    // Shared, so that copies of the handler are spent together and the const call operator can
    // still set the flag.
    std::shared_ptr<bool> spent = std::make_shared<bool>(false);
  };
  event += Listener{std::move(accept), std::move(tutoEventID)};
}

void RepositionParent(const SceneObject& element) {
  if (const Ref<Transform> parent = element.GetTransform().GetParent()) {
    UIUtils::Reposition(parent->GetObject(), nullptr, /*immediately=*/true);
  }
}

/// How far to scroll for one of `count` items. No columns stands for a single row.
Vector2 DragAmountOf(int index, int count, int columns) {
  // A single item leaves nothing to scroll, and `count - 1` would be a zero divisor.
  if (count <= 1) return {};
  // Index 2 of 5 items gives 2 / 4 = 0.5, and the last index gives 1.
  const float along = static_cast<float>(index) / (count - 1);
  if (columns <= 0) return {along, 0.0f};
  // Kept apart from the grid below, where `columns - 1` would be zero. With 3 columns, index 7
  // falls in column 1, and its x is 1 / 2.
  if (columns == 1) return {0.0f, along};
  const float lastRow = std::ceil(static_cast<float>(count - 1) / columns);
  return {static_cast<float>(index % columns) / (columns - 1), static_cast<float>(index / columns) / lastRow};
}

}  // namespace

ENGINE_TYPE(UITutorial, Component) { type.Field("fxDepth", &UITutorial::fxDepth); }

void UITutorial::Created() {
  fxPlane_ = UIUtils::PlaneAtDepth(fxDepth);
  // Without this child no mask is looked for either, and `ShowMask` then does nothing.
  tutoRoot_ = GetTransform().Find("Tutorials");
  if (tutoRoot_) mask_ = tutoRoot_->GetComponentInChildren<TutorialMask>(Inactive::Include);
  if (mask_) mask_->Setup();
  Reset();
}

void UITutorial::Reset() {
  if (!tutoRoot_) return;
  for (const Ref<Transform>& guide : tutoRoot_->GetChildren()) {
    // Switches off direct children only. What lies deeper goes inactive with them but keeps its
    // own setting, so it shows again with its parent.
    if (guide) guide->GetObject().SetActive(false);
  }
}

void UITutorial::AddEvent(std::string_view root, std::string_view pos, std::string_view condition,
                          std::string_view eventID) {
  const Ref<SceneObject> element = FindElement(root, pos);
  if (element) AddComponentSafe<TutorialEventTrigger>(*element)->AddTrigger(ParseCondition(condition), eventID);
}

void UITutorial::RemoveEvent(std::string_view root, std::string_view pos, std::string_view condition) {
  const auto trigger = UIParts::On<TutorialEventTrigger>(FindElement(root, pos));
  if (trigger) trigger->RemoveTrigger(ParseCondition(condition));
}

void UITutorial::ListenCharacterStateEventOnce(std::string_view characterName, std::string_view stateNames,
                                               std::string tutoEventID) {
  const Ref<FightableCharacter> fighter = FindFighter(characterName);
  if (!fighter) return;
  const auto parts = Split(stateNames, ';');
  // The listener outlives this call, so it owns its names as strings and does not refer to
  // `stateNames`. "Stun;Fall" gives two names, and whichever state comes first raises the event.
  ListenOnce(fighter->OnCurrentStateChangedEvent, std::move(tutoEventID),
             [names = std::vector<std::string>(parts.begin(), parts.end())](const std::string& state) {
               return std::ranges::find(names, state) != names.end();
             });
}

void UITutorial::ListenCharacterArmorBrokenOnce(std::string_view characterName, std::string tutoEventID) {
  const Ref<FightableCharacter> fighter = FindFighter(characterName);
  // This event brings no arguments to judge, so its first call counts.
  if (fighter) ListenOnce(fighter->onArmoreBroken, std::move(tutoEventID), [] { return true; });
}

void UITutorial::EnableUI(std::string_view pathRoot, std::string_view path, std::string_view posRoot,
                          std::string_view pos, bool reposition, bool disableWithPos) {
  const Ref<SceneObject> element = FindElement(pathRoot, path);
  if (!element) return;
  element->SetActive(true);
  UIUtils::ReplayTween(*element);

  // Unlike the element, the place has to be active. If it is not found, that is logged, and the
  // element is shown all the same but gets no new target.
  if (const auto place = UIUtils::FindUIObject(posRoot, pos, /*ignoreInactive=*/true, /*logErrorOnMiss=*/true)) {
    const Ref<Follower> follower = AddComponentSafe<Follower>(*element);
    follower->disableWithTarget = disableWithPos;
    follower->ResetTarget(place->GetTransform());
  }
  if (reposition && !UIUtils::Reposition(*element, nullptr, /*immediately=*/true)) RepositionParent(*element);
}

void UITutorial::DisableUI(std::string_view root, std::string_view path, bool reposition) {
  const Ref<SceneObject> element = FindElement(root, path);
  if (!element) return;
  element->SetActive(false);
  // Comes after the switching off, so that the parent is laid out with the element already
  // inactive.
  if (reposition) RepositionParent(*element);
}

void UITutorial::FocusItemOfScrollView(std::string_view root, std::string_view path) {
  const Ref<SceneObject> element = FindElement(root, path);
  const Ref<ScrollView> view = element ? element->GetComponentInParent<ScrollView>() : nullptr;
  const Ref<Transform> list = view ? element->GetTransform().GetParent() : nullptr;
  // Each lookup above gives null when the one before it failed, so this one test covers a missing
  // element, no scroll view around it and no parent.
  if (!list) return;

  const Ref<Table> table = list->GetComponent<Table>();
  std::vector<Ref<Transform>> items = table ? table->GetChildList() : list->GetChildren();
  // Inactive children would distort the index and the count. With the second of five switched off,
  // the last item is index 3 of 4, and its amount is 3 / 3 = 1.
  if (!table) std::erase_if(items, [](const Ref<Transform>& item) { return !item->GetObject().IsActiveSelf(); });

  const auto item = std::ranges::find(items, Ref(&element->GetTransform()));
  // An item that is not in the list, such as an inactive one, counts as the first, so the view
  // scrolls to its start.
  const auto index = item != items.end() ? item - items.begin() : 0;
  const Vector2 amount =
      DragAmountOf(static_cast<int>(index), static_cast<int>(items.size()), table ? table->columns : 0);
  view->SetDragAmount(amount.x, amount.y, /*updateScrollBars=*/false);
}

void UITutorial::SetScrollViewDrag(std::string_view root, std::string_view path, float dragX, float dragY) {
  const auto view = UIParts::On<ScrollView>(FindElement(root, path));
  if (view) view->SetDragAmount(dragX, dragY, /*updateScrollBars=*/false);
}

void UITutorial::PlayUIFX(const std::string& fxName, const std::string& pos) {
  if (fxName.empty() || pos.empty()) return;
  const FXKey key(fxName, pos);
  // Indexing the map creates the entry if there is none. While the effect loads, the null entry
  // marks it as wanted, and an instance from an earlier call is stopped.
  UIUtils::StopUIFX(std::exchange(fxMap_[key], nullptr));
  UIUtils::PlayUIFX(fxName, fxPlane_, pos, /*follow=*/false, [guide = Ref(this), key](Ref<SceneObject> instance) {
    // This component may be gone when the effect arrives. Nobody would stop the instance later, so
    // it is stopped here.
    guide ? guide->OnFXArrived(key, instance) : UIUtils::StopUIFX(instance);
  });
}

void UITutorial::OnFXArrived(const FXKey& key, Ref<SceneObject> instance) {
  const auto entry = fxMap_.find(key);
  // Stops whichever instance is not needed. With no entry left, `StopUIFX` came during the load,
  // and the new instance goes. Otherwise the new one takes the entry and the former one goes: of
  // two that arrive for the same key, the second replaces the first.
  UIUtils::StopUIFX(entry != fxMap_.end() ? std::exchange(entry->second, instance) : instance);
}

void UITutorial::StopUIFX(const std::string& fxName, const std::string& pos) {
  // Removing the entry also settles an effect that is still loading, because `OnFXArrived` will
  // then find no entry for it.
  if (const auto entry = fxMap_.extract({fxName, pos})) UIUtils::StopUIFX(entry.mapped());
}

void UITutorial::ShowMask(Ref<SceneObject> target, Ref<SceneObject> maskTarget, Ref<SceneObject> triggerTarget,
                          std::string_view finger, std::string_view eventCondition, std::string_view eventID,
                          std::string maskEventID, bool disableWithTarget, bool pause, bool fullScreenClick) {
  // Without a mask the whole step is dropped, finger and event included.
  if (!target || !mask_) return;
  // A target without a widget gets no mask, but its finger and event are still set up below.
  if (const Ref<Widget> widget = UIParts::On<Widget>(target)) {
    mask_->Open(widget, UIParts::On<Widget>(maskTarget), UIParts::On<Widget>(triggerTarget), std::move(maskEventID),
                disableWithTarget, pause, fullScreenClick);
  } else {
    Log::Error("Cannot find Widget from {0} when show tutorial mask.", target->GetName());
  }
  if (!finger.empty()) ShowFinger(finger, *target);
  if (eventID.empty()) return;

  // Parsed only when there is an id to bind, so a step without one may leave the condition empty.
  const Condition condition = ParseCondition(eventCondition);
  const auto trigger = AddComponentSafe<TutorialEventTrigger>(*(triggerTarget ? triggerTarget : target));
  trigger->AddTrigger(condition, eventID);
  // The undo action holds the trigger and the condition by copy, since it runs in a later call.
  onMaskClosed_ += Guarded(trigger, [trigger, condition] { trigger->RemoveTrigger(condition); });
}

void UITutorial::ShowFinger(std::string_view finger, SceneObject& target) {
  // The root needs no test: `ShowMask` has checked `mask_`, which is only ever found below it.
  const Ref<Transform> found = tutoRoot_->Find(finger);
  if (!found) return;
  SceneObject& pointer = found->GetObject();
  pointer.SetActive(true);
  UIUtils::ReplayTween(pointer);
  AddComponentSafe<Follower>(pointer)->ResetTarget(target.GetTransform());
  onMaskClosed_ += Guarded(found, [found] { found->GetObject().SetActive(false); });
}

void UITutorial::CloseMask() {
  if (mask_) mask_->Close();
  // The actions are moved out before they run. If one of them leads to a new `ShowMask`, what that
  // adds stays in the emptied list for the next call.
  std::exchange(onMaskClosed_, {})();
}

}  // namespace quillmoor
