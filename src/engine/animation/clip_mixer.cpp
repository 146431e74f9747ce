/*
 * Blends the clips that play on one object. `states_` owns the named states, `playing_` lists
 * those that now have a share, and `pose_` gathers their weighted samples. `FadeTo` sets how fast
 * each weight changes; `Advance` then moves times and weights, collects samples and due events,
 * applies the pose and sends the events last. That order lets event handlers start and stop clips
 * without disturbing the loop over `playing_`.
 */
#include "engine/animation/clip_mixer.hpp"

#include <algorithm>

#include "engine/core/value.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

/// A frame that passes over more rounds of a wrapping clip reports the events of only this many.
constexpr int kMostRoundsInFrame = 8;

ClipWrap ResolveWrap(const ClipState& state, ClipWrap defaultWrap) {
  // The first setting that is not `Default` wins: a state left at `Default` with a `Loop` clip
  // loops, whatever the player prefers.
  for (const ClipWrap wrap : {state.wrapMode, state.GetClip()->wrapMode, defaultWrap}) {
    if (wrap != ClipWrap::Default) return wrap;
  }
  return ClipWrap::Once;
}

float TimeInClip(float time, float length, ClipWrap wrap) {
  // At time 2.5 in a clip of length 2, `Loop` gives 0.5, `PingPong` gives 1.5 and the others give
  // 2.
  if (wrap == ClipWrap::Loop) return Math::Repeat(time, length);
  if (wrap == ClipWrap::PingPong) return Math::PingPong(time, length);
  return Math::Clamp(time, 0.0f, length);
}

}  // namespace

ClipState& ClipMixer::Add(std::string_view name, Ref<AnimationClip> clip) {
  ClipState* state = Find(name);
  if (!state) {
    // Each state has its own allocation, so pointers to it stay valid as the list grows.
    state = states_.emplace_back(std::make_unique<ClipState>()).get();
    state->name_ = name;
    // A state is listed as playing at most once, so with this room `FadeTo` can add one without
    // allocating.
    playing_.reserve(states_.capacity());
  }
  state->clip_ = clip;
  // The old slots belong to the old clip's tracks; an empty list makes the next frame bind again.
  state->slots_.clear();
  return *state;
}

ClipState* ClipMixer::Find(std::string_view name) const {
  const auto found = std::ranges::find_if(states_, [&](const auto& state) { return state->name_ == name; });
  return found == states_.end() ? nullptr : found->get();
}

void ClipMixer::FadeTo(ClipState& state, float seconds, Transform& root) {
  Bind(state, root);
  if (!std::exchange(state.playing_, true)) playing_.push_back(&state);

  // Written this way round, the test treats NaN as a cut too. The loop stops playing clips until
  // `state` is the only one left.
  if (!(seconds > 0.0f)) {
    while (playing_.size() > 1) Stop(playing_.front() == &state ? *playing_.back() : *playing_.front());
    state.weight_ = 1.0f;
    state.fadeRate_ = heldWeight_ = 0.0f;
    return;
  }

  float covered = 0.0f;
  for (ClipState* playing : playing_) {
    covered += playing->weight_;
    // Every weight reaches its target at the same moment. Over 0.5 seconds, a clip at weight 1
    // gets a rate of -2 and the new one at 0 gets +2.
    playing->fadeRate_ = ((playing == &state ? 1.0f : 0.0f) - playing->weight_) / seconds;
  }
  // What the playing clips do not cover, because one has ended or been stopped, fades from the pose that it left.
  const float uncovered = covered < 0.999f ? 1.0f - covered : 0.0f;
  // A new pose is held only if more is uncovered than the held pose already fills. After a clip
  // has ended, 1 is uncovered against 0 held, so the pose is taken. With the new clip at 0.3 and
  // 0.7 still held, the earlier pose goes on fading.
  if (uncovered > heldWeight_ + 0.001f) pose_.Hold();
  heldWeight_ = uncovered;
  heldFadeRate_ = uncovered / seconds;
}

void ClipMixer::Stop(ClipState& state) {
  std::erase(playing_, &state);
  state.playing_ = false;
  state.time = state.weight_ = state.fadeRate_ = 0.0f;
}

void ClipMixer::StopAll() {
  // Walks `states_`, because `Stop` erases from `playing_`.
  for (const auto& state : states_) Stop(*state);
}

/// Looks again for what was missing or has gone, since models are put together at run time.
void ClipMixer::Bind(ClipState& state, Transform& root) {
  if (!state.clip_) return;
  const std::vector<ClipTrack>& tracks = state.clip_->tracks;
  // New slots start at -1, for not bound; those already there are kept and looked up again only if
  // no longer alive.
  state.slots_.resize(tracks.size(), -1);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (!pose_.IsAlive(state.slots_[i])) state.slots_[i] = pose_.Bind(root, tracks[i]);
  }
}

void ClipMixer::Advance(float deltaTime, Transform& root, ClipWrap defaultWrap) {
  if (playing_.empty()) return;
  for (std::size_t i = 0; i < playing_.size();) {
    ClipState& state = *playing_[i];
    // The index moves on only past a state that stays, as stopping one shifts the next into its
    // place.
    if (state.clip_ && AdvanceState(state, deltaTime, root, ResolveWrap(state, defaultWrap))) {
      ++i;
    } else {
      Stop(state);
    }
  }
  heldWeight_ = Math::MoveTowards(heldWeight_, 0.0f, heldFadeRate_ * deltaTime);

  // Game code runs from here on, and may play and stop as it likes.
  pose_.Apply(heldWeight_);
  SendEvents(root.GetObject());
}

bool ClipMixer::AdvanceState(ClipState& state, float deltaTime, Transform& root, ClipWrap wrap) {
  const AnimationClip& clip = *state.clip_;
  const float from = state.time;
  state.time += deltaTime * state.speed;
  if (!std::isfinite(state.time)) return false;

  // Read before the weight changes. A clip just entered may still weigh nothing, for instance in a
  // frame of no duration, and must not be dropped as faded out.
  const bool fadingIn = state.fadeRate_ > 0.0f || state.weight_ == 1.0f;
  state.weight_ = Math::Clamp01(state.weight_ + state.fadeRate_ * deltaTime);
  if (!fadingIn && state.weight_ < 1e-5f) return false;

  const bool ended = wrap == ClipWrap::Once && (state.speed > 0.0f ? state.time >= clip.length : state.time < 0.0f);
  // The end of a frame's range is left for the next frame, but an ended clip has none. Reaching to
  // infinity sends the events that lie on its very end.
  QueueEvents(clip, wrap, from, ended ? Math::Sign(state.speed) * Math::kInfinity : state.time);

  if (state.slots_.size() != clip.tracks.size()) Bind(state, root);
  const float time = TimeInClip(state.time, clip.length, wrap);
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) pose_.Add(state.slots_[i], clip.tracks[i], time, state.weight_);
  // The last sample is already in the pose, so an ending clip still shows its end in this frame.
  return !ended;
}

/// An event at `from` is due, and one at `to` waits for the next frame, so each is passed exactly once.
void ClipMixer::QueueEvents(const AnimationClip& clip, ClipWrap wrap, float from, float to) {
  if (clip.events.empty() || from == to) return;
  const bool forwards = to > from;
  const bool wraps = (wrap == ClipWrap::Loop || wrap == ClipWrap::PingPong) && clip.length > 0.0f;
  const float direction = forwards ? 1.0f : -1.0f;

  // A frame can begin on the very end of the round before.
  const float firstRound = wraps && from != 0.0f ? std::floor(from / clip.length) - direction : 0.0f;
  // With length 2, a frame from 2 to 2.5 starts at round 0 and ends in round 1, so an event at the
  // clip's end, at time 2, is found. From 0 there is no round before, and such an event is not
  // sent at the start.
  const float lastRound = wraps ? std::floor(to / clip.length) : 0.0f;
  const int rounds = std::min(Math::ToInt(std::abs(lastRound - firstRound)), kMostRoundsInFrame);
  for (int passed = 0; passed <= rounds; ++passed) {
    const float round = firstRound + direction * static_cast<float>(passed);
    // Odd rounds run backwards, negative ones included, since the remainder is then -1.
    const bool mirrored = wrap == ClipWrap::PingPong && std::fmod(round, 2.0f) != 0.0f;
    for (std::size_t n = 0; n < clip.events.size(); ++n) {
      // Keeps events in the order they are passed; playing backwards through a mirrored round runs
      // forwards again.
      const std::size_t index = forwards != mirrored ? n : clip.events.size() - 1 - n;
      const float eventTime = clip.events[index].time;
      // The turning points belong to two rounds. With length 2, an event at 2 falls on time 2 in
      // rounds 0 and 1, so only the round that is not mirrored reports it.
      if (eventTime > clip.length || (mirrored && (eventTime == 0.0f || eventTime == clip.length))) continue;
      // An event at 0.5 in a clip of length 2 comes at 2 + 1.5 = 3.5 in mirrored round 1.
      const float time = round * clip.length + (mirrored ? clip.length - eventTime : eventTime);
      if (forwards ? time >= from && time < to : time <= from && time > to) dueEvents_.push_back({clip, index});
    }
  }
}

void ClipMixer::SendEvents(SceneObject& object) {
  for (const auto [clip, index] : dueEvents_) {
    // Asked before each message, because the one before may have destroyed the object.
    if (clip && !object.IsDestroyed()) object.SendMessage(clip->events[index].message, clip->events[index].text);
  }
  dueEvents_.clear();
}

}  // namespace engine
