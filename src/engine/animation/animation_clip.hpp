#pragma once

#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/core/types/enum.hpp"

namespace engine {

/// What a clip does at its end. `Default` leaves it to the clip, then to the player, and finally means `Once`.
enum class ClipWrap { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
ENGINE_ENUM(ClipWrap, Default, Once, Loop, PingPong, ClampForever)

/// In content: [time, value...], or a map where it needs tangents.
struct TrackKey {
  float time = 0.0f;
  Vector4 value = {};      ///< As many components as the channel has.
  Vector4 inTangent = {};  ///< Change in a second; for `Cubic` tracks.
  Vector4 outTangent = {};
};

/// One property of one object over time. It holds its first and last value outside its keys.
struct ClipTrack {
  enum class Channel {
    Position,
    Rotation,     ///< Quaternions.
    EulerAngles,  ///< Blended as angles, so one pair of keys can make whole turns.
    Scale,
    Active,  ///< The object's own flag: on from 0.5.
    Field,   ///< A component's saved float, bool, vector or colour.
  };
  /// `Smooth` finds its own tangents, and never swings past a key.
  enum class Interpolation { Step, Linear, Smooth, Cubic };

  Vector4 Sample(float time) const;

  std::string path = {};  ///< From the animated object down, joined by '/'; empty for that object.
  Channel channel = Channel::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<TrackKey> keys = {};  ///< In order of time.
  std::string component = {};       ///< The class that has the field: "Camera".
  std::string field = {};           ///< "fieldOfView". A component's "Animated" message follows each change.
};
ENGINE_ENUM(ClipTrack::Channel, Position, Rotation, EulerAngles, Scale, Active, Field)
ENGINE_ENUM(ClipTrack::Interpolation, Step, Linear, Smooth, Cubic)

/// A message that the animated object gets whenever playback passes its time.
struct ClipEvent {
  float time = 0.0f;
  std::string text = {};  ///< The message's argument.
  std::string message = "OnEvent";
};

/// A motion that any number of players share. Its tracks must not change once it has been played.
class AnimationClip : public Asset {
 public:
  float length = 0.0f;      ///< Seconds. Content may leave it out, to have the time of the last key or event.
  float frameRate = 30.0f;  ///< Frames in a second, for those who count in frames; sampling does not use it.
  ClipWrap wrapMode = ClipWrap::Default;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  ///< In order of time.
};

}  // namespace engine
