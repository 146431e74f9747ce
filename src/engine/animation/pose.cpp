/*
 * Blends the values of several clips into each property they drive and writes the result once.
 * Bind finds a track's target and gives it a slot, Add gathers weighted samples there, and Apply
 * divides by the total weight, writes and clears the slot. Whatever the property is, its value
 * travels as a Vector4, so one blend serves them all.
 */
#include "engine/animation/pose.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/value.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

/// A float, or a record of up to four: a vector, a colour, a rectangle.
bool HoldsFloats(const Shape& shape) {
  // Read and Write copy these bytes straight to and from a Vector4. Three float fields in a
  // 12-byte record pass, as 3 * 4 = 12; a record with padding or any other kind of field does not.
  if (shape.kind != Shape::Kind::Record) return shape.kind == Shape::Kind::Float;
  const TypeInfo* record = shape.Class();
  const auto isFloat = [](const FieldInfo& field) { return field.shape->kind == Shape::Kind::Float; };
  return record && shape.size <= sizeof(Vector4) && record->fields.size() * sizeof(float) == shape.size &&
         std::ranges::all_of(record->fields, isFloat);
}

// The cast to void* gives the start of the complete object, even where its Component part lies
// further in.
void* AddressOf(const FieldInfo& field, Component& component) { return field.In(dynamic_cast<void*>(&component)); }

}  // namespace

Pose::Slot Pose::Resolve(Transform& object, const ClipTrack& track) {
  Slot slot;
  slot.target = object;
  switch (track.channel) {
    using enum ClipTrack::Channel;
    case Position: slot.property = Property::Position; break;
    case Rotation:
    // Both channels share one property, so clips that use either kind blend in the same slot.
    case EulerAngles: slot.property = Property::Rotation; break;
    case Scale: slot.property = Property::Scale; break;
    case Active: slot.property = Property::Active; break;
    default:
      slot.target = object.GetObject().FindComponent(ComponentFilter::Named(track.component));
      slot.field = slot.target ? slot.target->GetType().FindField(track.field) : nullptr;
      // An empty slot has no target, which Bind turns into -1.
      if (!slot.field) return {};
      slot.property = slot.field->shape->kind == Shape::Kind::Bool ? Property::Flag : Property::Floats;
      if (slot.property == Property::Floats && !HoldsFloats(*slot.field->shape)) return {};
      slot.notice = slot.target->GetType().FindMessage("Animated");
  }
  return slot;
}

int Pose::Bind(Transform& root, const ClipTrack& track) {
  const Ref<Transform> object = root.Find(track.path);
  Slot wanted = object ? Resolve(*object, track) : Slot();
  if (!wanted.target) return -1;

  const auto known = std::ranges::find_if(slots_, [&](const Slot& slot) {
    return slot.target == wanted.target && slot.property == wanted.property && slot.field == wanted.field;
  });
  if (known != slots_.end()) return static_cast<int>(known - slots_.begin());
  // Read at once, so that a slot bound after the last Hold also has a value to fade from.
  wanted.held = wanted.Read();
  slots_.push_back(wanted);
  return static_cast<int>(slots_.size()) - 1;
}

void Pose::Hold() {
  for (Slot& slot : slots_) {
    if (slot.target) slot.held = slot.Read();
  }
}

void Pose::Add(int slot, const ClipTrack& track, float time, float weight) {
  if (slot < 0 || weight <= 0.0f) return;
  Vector4 value = track.Sample(time);
  // Angles become a quaternion before blending, the form in which the slot keeps every rotation.
  if (track.channel == ClipTrack::Channel::EulerAngles) value = std::bit_cast<Vector4>(Quaternion::Euler(value.XYZ()));
  slots_[slot].Accumulate(value, weight);
}

void Pose::Apply(float heldWeight) {
  // By index and by copy: switching an object on runs game code, which may bind more slots.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // No weight means that nothing drove the property in this round; skipping it keeps its value
    // and avoids a division by zero.
    if (slots_[i].weight == 0.0f) continue;
    Slot blend = slots_[i];
    // Cleared before Write, so that whatever game code adds during it belongs to the next blend.
    slots_[i].sum = {};
    slots_[i].weight = 0.0f;
    // A held 2 at 0.25 and a clip's 6 at 0.75 give 0.5 + 4.5 = 5. A lone clip at weight 0.5 still
    // gives its full value, since the sum is divided by 0.5.
    if (heldWeight > 0.0f) blend.Accumulate(blend.held, heldWeight);
    if (blend.target) blend.Write(blend.sum / blend.weight);
  }
}

void Pose::Slot::Accumulate(Vector4 value, float share) {
  // A quaternion and its negative are the same rotation; without the flip, two nearly equal
  // rotations could cancel out in the sum.
  if (property == Property::Rotation && Dot(sum, value) < 0.0f) value = -value;
  sum += value * share;
  weight += share;
}

Vector4 Pose::Slot::Read() const {
  // The target must be alive; Bind and Hold check that before they read.
  const Transform& transform = target->GetTransform();
  Vector4 value;
  switch (property) {
    case Property::Position: return Vector4::FromXYZ(transform.GetLocalPosition());
    case Property::Rotation: return std::bit_cast<Vector4>(transform.GetLocalRotation());
    case Property::Scale: return Vector4::FromXYZ(transform.GetLocalScale());
    case Property::Active: value.x = target->GetObject().IsActiveSelf(); break;
    case Property::Flag: value.x = *static_cast<const bool*>(AddressOf(*field, *target)); break;
    case Property::Floats: std::memcpy(static_cast<void*>(&value), AddressOf(*field, *target), field->shape->size);
  }
  return value;
}

void Pose::Slot::Write(Vector4 value) const {
  Transform& transform = target->GetTransform();
  switch (property) {
    case Property::Position: return transform.SetLocalPosition(value.XYZ());
    case Property::Rotation: return transform.SetLocalRotation(std::bit_cast<Quaternion>(value));
    case Property::Scale: return transform.SetLocalScale(value.XYZ());
    // Switches blend as 0 and 1: on at weight 0.7 against off at 0.3 gives 0.7, which counts as
    // on.
    case Property::Active: return target->GetObject().SetActive(value.x >= 0.5f);
    case Property::Flag: *static_cast<bool*>(AddressOf(*field, *target)) = value.x >= 0.5f; break;
    case Property::Floats: std::memcpy(AddressOf(*field, *target), &value, field->shape->size);
  }
  // Reached only for component fields, since the transform and active cases return above.
  if (notice) notice->deliver(*target, notice->method, Value());
}

}  // namespace engine
