/*
 * Plays, stops and tunes the animations of UI nodes and tells callers when an animation event or a
 * clip end comes. Functions that go through `Require` log a missing component, and the others skip
 * it quietly. One-time event callbacks live in the node's `AnimationEventListener` as
 * `OneEventHandler` objects, which take themselves out again. Fade animations work on a whole
 * subtree and are played together or not at all.
 */
#include "app/facades/ui_lua_helper.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "statemachine/animation/animation_listeners.hpp"
#include "ui/widgets/markers.hpp"

namespace quillmoor::UILuaHelper {
namespace {

/// The node's `T`; a node that has none is logged.
template <class T>
Ref<T> Require(Node node) {
  // A null node gives a null result without a log entry, since there is no name to report.
  const auto component = UtilEx::GetComponentSafe<T>(node);
  if (node && !component) Log::Error("No {0} is found in {1}", TypeOf<T>().name, node->GetName());
  return component;
}

/// Waits for one animation event, and then unsubscribes itself.
struct OneEventHandler {
  // The removal below passes a copy of this handler, so the event has to find the subscribed one
  // by comparing listener, event name and callback.
  bool operator==(const OneEventHandler&) const = default;

  void operator()(const std::string& raised) const {
    // Other events leave the subscription in place: a handler waiting for "hit" ignores "step" and
    // goes on waiting.
    if (raised != eventName) return;
    // Unsubscribing comes before the callback, so a callback that listens for the same event again
    // keeps its new subscription. Done afterwards, the removal could hit that new, equal handler
    // instead.
    if (listener) listener->onEvent -= *this;
    CommonExtern::SafeCall(f);
  }

  Ref<AnimationEventListener> listener;
  std::string eventName;
  Action f;
};

}  // namespace

using UtilEx::GetComponentSafe;

void EnableAnimators(Node node, bool enabled) {
  if (!node) return;
  for (const Ref<Animator>& animator : node->GetComponentsInChildren<Animator>()) animator->SetEnabled(enabled);
}

void SetAnimationSpeed(Node node, float speed) {
  if (const auto animator = GetComponentSafe<Animator>(node)) animator->speed = speed;
}

// Calls add up instead of replacing each other, so several handlers can wait on one node at once.
void ListenAnimationEventOnce(Node node, std::string eventName, Action f) {
  const auto listener = GetComponentSafe<AnimationEventListener>(node);
  if (!listener || !node->GetComponent<Animator>()) return;
  listener->onEvent += OneEventHandler{listener, std::move(eventName), std::move(f)};
}

void PlayAnimation(Node node, std::string clipName, Action f) {
  const auto player = GetComponentSafe<ClipPlayer>(node);
  if (!player) return;
  player->Play(clipName);
  if (const auto listener = node->GetComponent<AnimationPlayListener>()) {
    // The lambda keeps its own copy of the clip name, because it runs after this function has
    // returned. The end of a different clip does not trigger the callback.
    listener->Listen(clipName, [clipName, f = std::move(f)](const std::string& ended) {
      if (ended == clipName) CommonExtern::SafeCall(f);
    });
  }
}

void PlayAnimation(Node node, std::string_view clipName) {
  if (const auto player = Require<ClipPlayer>(node)) player->Play(clipName);
}

void StopAnimation(Node node, std::string_view clipName) {
  if (const auto player = Require<ClipPlayer>(node)) player->Stop(clipName);
}

void PlayAnimator(Node node, std::string_view stateName) {
  if (const auto animator = Require<Animator>(node)) animator->Play(stateName);
}

void SetAnimatorInteger(Node node, std::string_view name, int value) {
  if (const auto animator = Require<Animator>(node)) animator->SetInteger(name, value);
}

void SetAnimatorBoolParam(Node node, std::string_view name, bool value) {
  if (const auto animator = Require<Animator>(node)) animator->SetBool(name, value);
}

// The result says that an animator was found and told to play, not that it has such a state.
bool PlayAnimatorLoosely(Node node, std::string_view stateName) {
  const auto animator = GetComponentSafe<Animator>(node);
  if (animator) animator->Play(stateName);
  return static_cast<bool>(animator);
}

bool PlayUIFadeAnimations(Node root, std::string_view stateName) {
  if (!root) return false;
  // Animators are collected first and played later, because the tag that decides may come last. An
  // indecisive tag followed by a decisive one plays both and gives true; two indecisive ones play
  // nothing and give false.
  std::vector<Ref<Animator>> fadeAnimators;
  bool decided = false;
  for (const Ref<UIFadeAnimationTag>& tag : root->GetComponentsInChildren<UIFadeAnimationTag>()) {
    const Ref<Animator> animator = tag->GetComponent<Animator>();
    // A tag without an animator is skipped before its flag is read, so it cannot decide for the
    // others.
    if (!animator) continue;
    fadeAnimators.push_back(animator);
    decided |= !tag->indecisive;
  }

  if (!decided) return false;
  for (const Ref<Animator>& animator : fadeAnimators) animator->Play(stateName);
  return true;
}

}  // namespace quillmoor::UILuaHelper
