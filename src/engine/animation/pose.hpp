#pragma once

#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// The properties that clips drive below one object, and this frame's blend of the values given for each.
/// A property that no playing clip drives keeps the value that it has.
class Pose {
 public:
  /// The slot of the track's property, shared with every other track that drives it; -1 when it cannot be found.
  int Bind(Transform& root, const ClipTrack& track);
  bool IsAlive(int slot) const { return slot >= 0 && slots_[slot].target; }

  /// Remembers the present values, for a fade that has no clip to fade from.
  void Hold();
  void Add(int slot, const ClipTrack& track, float time, float weight);
  /// Writes the blend, in which the remembered values take `heldWeight`, and begins the next.
  void Apply(float heldWeight);

 private:
  enum class Property { Position, Rotation, Scale, Active, Flag, Floats };

  struct Slot {
    Vector4 Read() const;
    void Write(Vector4 value) const;
    void Accumulate(Vector4 value, float share);

    Ref<Component> target;
    Property property = Property::Position;
    const FieldInfo* field = nullptr;
    const MessageInfo* notice = nullptr;  ///< The target's "Animated" message.
    Vector4 held;
    Vector4 sum;
    float weight = 0.0f;
  };

  static Slot Resolve(Transform& object, const ClipTrack& track);

  std::vector<Slot> slots_;
};

}  // namespace engine
