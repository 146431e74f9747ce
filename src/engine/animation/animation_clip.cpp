/*
 * Loads animation clips from content and works out a track's value at a given time. The loader
 * reads the fields, checks each track, aligns its rotations, sorts the events and fills in a
 * missing length. `Sample` depends on that work: it searches the keys by time and divides by the
 * gap between two of them, so times must strictly rise. Sampling changes nothing in the track,
 * which lets many players share one clip.
 */
#include "engine/animation/animation_clip.hpp"

#include <algorithm>
#include <span>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/format.hpp"
#include "engine/core/stable_sort.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"

namespace engine {
namespace {

using Channel = ClipTrack::Channel;

// Keys with equal times would divide by zero here; `CheckTrack` turns them away at load.
Vector4 Slope(const TrackKey& from, const TrackKey& to) { return (to.value - from.value) / (to.time - from.time); }

/// The harmonic mean of the slopes on either side, which is flat at the ends and wherever the value turns round.
Vector4 SmoothTangent(std::span<const TrackKey> keys, std::size_t index) {
  if (index == 0 || index + 1 == keys.size()) return {};
  const Vector4 before = Slope(keys[index - 1], keys[index]), after = Slope(keys[index], keys[index + 1]);
  Vector4 tangent;
  for (int i = 0; i < 4; ++i) {
    // A positive product means that both slopes have the same sign, so the sum cannot be zero.
    // Slopes 2 and 6 give 2 * 2 * 6 / 8 = 3. The result stays below twice the smaller slope, which
    // is what prevents overshoot.
    if (before[i] * after[i] > 0.0f) tangent[i] = 2.0f * before[i] * after[i] / (before[i] + after[i]);
  }
  return tangent;
}

Vector4 Hermite(const TrackKey& from, Vector4 outTangent, const TrackKey& to, Vector4 inTangent, float t) {
  const float rest = 1.0f - t;
  // Tangents are per second, so they are scaled by the span's seconds. Their term vanishes at t =
  // 0 and t = 1, and the curve meets both keys. From 0 to 10 over 2 seconds, with an out tangent
  // of 4 and an in tangent of 0, the middle is 5 + 2 * 0.5 = 6.
  return LerpUnclamped(from.value, to.value, Math::SmoothStep(0, 1, t)) +
         (outTangent * rest - inTangent * t) * ((to.time - from.time) * t * rest);
}

bool ReadKey(TrackKey& key, const Value& data) {
  if (!data.IsArray()) return false;
  const JsonArray& numbers = *data.AsArray();
  if (numbers.size() < 2 || numbers.size() > 5) throw std::invalid_argument("a key is a time and 1 to 4 numbers");
  key.time = numbers[0].ToFloat();
  // [0.5, 1, 2] gives time 0.5 and a value that begins 1, 2; components not listed keep what they
  // had.
  for (std::size_t i = 1; i < numbers.size(); ++i) key.value[static_cast<int>(i - 1)] = numbers[i].ToFloat();
  return true;
}

void CheckTrack(const ClipTrack& track, const DataNode& data) {
  if (track.keys.empty()) data.Fail("a track needs a key");
  // Starting below every finite time lets the first key lie anywhere, even before 0.
  float previousTime = -Math::kInfinity;
  for (const TrackKey& key : track.keys) {
    // One test covers all the numbers, since an infinity or NaN in any of them makes the sum
    // non-finite. Finite values so large that their squares overflow are refused as well.
    const float sum =
        key.time + key.value.SqrMagnitude() + key.inTangent.SqrMagnitude() + key.outTangent.SqrMagnitude();
    if (!std::isfinite(sum)) data.Fail("a key's numbers must be finite");
    if (key.time <= std::exchange(previousTime, key.time)) data.Fail("a track's keys must be in order of time");
  }

  if (track.channel != Channel::Field) return;
  const TypeInfo* type = TypeInfo::Find(track.component);
  if (!type) data.Fail(Format("unknown component \"{0}\"", track.component));
  if (!type->FindField(track.field)) data.Fail(Format("{0} has no field \"{1}\"", track.component, track.field));
}

/// A rotation has two quaternions; neighbouring keys must use the two that lie close together.
void AlignRotations(std::span<TrackKey> keys) {
  for (std::size_t i = 1; i < keys.size(); ++i) {
    TrackKey& key = keys[i];
    // A negative dot product means the far one of the two quaternions. Negating it keeps the
    // rotation, and the tangents must turn with it. Going forwards matters, because each key is
    // compared with a neighbour that is already aligned.
    if (Dot(keys[i - 1].value, key.value) < 0.0f) key = {key.time, -key.value, -key.inTangent, -key.outTangent};
  }
}

}  // namespace

Vector4 ClipTrack::Sample(float time) const {
  if (keys.empty()) return {};
  // Finds the first key later than `time`, so a time exactly on a key starts the span that follows
  // it. With keys at 0, 1 and 2, time 1 gives the span from 1 to 2 at t = 0.
  const auto next = std::ranges::upper_bound(keys, time, {}, &TrackKey::time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;

  const auto index = static_cast<std::size_t>(next - keys.begin());
  const TrackKey &from = keys[index - 1], &to = *next;
  const float t = (time - from.time) / (to.time - from.time);
  switch (interpolation) {
    case Interpolation::Linear: return LerpUnclamped(from.value, to.value, t);
    case Interpolation::Smooth: return Hermite(from, SmoothTangent(keys, index - 1), to, SmoothTangent(keys, index), t);
    case Interpolation::Cubic: return Hermite(from, from.outTangent, to, to.inTangent, t);
    default: return from.value;
  }
}

ENGINE_RECORD(TrackKey) {
  type.Field("time", &TrackKey::time)
      .Field("value", &TrackKey::value)
      .Field("inTangent", &TrackKey::inTangent)
      .Field("outTangent", &TrackKey::outTangent)
      .ShortForm<ReadKey>();
}

ENGINE_RECORD(ClipTrack) {
  type.Field("path", &ClipTrack::path)
      .Field("channel", &ClipTrack::channel)
      .Field("interpolation", &ClipTrack::interpolation)
      .Field("keys", &ClipTrack::keys)
      .Field("component", &ClipTrack::component)
      .Field("field", &ClipTrack::field);
}

ENGINE_RECORD(ClipEvent) {
  type.Field("time", &ClipEvent::time).Field("text", &ClipEvent::text).Field("message", &ClipEvent::message);
}

ENGINE_TYPE(AnimationClip, Asset) {
  type.Field("length", &AnimationClip::length)
      .Field("frameRate", &AnimationClip::frameRate)
      .Field("wrapMode", &AnimationClip::wrapMode)
      .Field("tracks", &AnimationClip::tracks)
      .Field("events", &AnimationClip::events);
}

ENGINE_ASSET_LOADER(AnimationClip) {
  const DataNode& data = input.Data();
  input.ReadFields(data, asset);
  if (!std::isfinite(asset.length) || asset.length < 0.0f) data.Fail("a clip's length cannot be negative or endless");
  if (!std::isfinite(asset.frameRate) || asset.frameRate <= 0.0f) data.Fail("a clip's frame rate must be above 0");

  float lastTime = 0.0f;
  for (std::size_t i = 0; i < asset.tracks.size(); ++i) {
    ClipTrack& track = asset.tracks[i];
    // Naming a field is enough to make a field track; it overrides whatever channel was read.
    if (!track.field.empty()) track.channel = Channel::Field;
    // Picks the track's own node, so that a failure points at the right entry.
    CheckTrack(track, data["tracks"].IsList() ? data["tracks"].Items()[i] : data["tracks"]);
    if (track.channel == Channel::Rotation) AlignRotations(track.keys);
    // `back()` needs a key, which `CheckTrack` has just demanded.
    lastTime = std::max(lastTime, track.keys.back().time);
  }
  for (const ClipEvent& event : asset.events) {
    if (!std::isfinite(event.time) || event.time < 0.0f) data["events"].Fail("an event's time must lie in the clip");
    lastTime = std::max(lastTime, event.time);
  }
  // Events at the same time keep their order in the content.
  StableSort(asset.events, &ClipEvent::time);
  // Tested by presence, so a written length stays even when it is 0 or shorter than the keys.
  // Without one, a last key at 2 and an event at 2.5 give 2.5.
  if (!data.Find("length")) asset.length = lastTime;
}

}  // namespace engine
