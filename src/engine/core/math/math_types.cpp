// How the maths records appear in content. Besides a map of their fields, most have a short form: the list of their
// numbers, three Euler angles for a rotation, "#FF8000" for a colour, a list of keys or a lone number for a curve.

#include <initializer_list>
#include <stdexcept>

#include "engine/core/format.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/math/curve.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"

namespace engine {
namespace {

/// Fills the first `least` or more of `targets` from a list. False when the data is no list.
bool ReadNumbers(const Value& data, std::size_t least, std::initializer_list<float*> targets) {
  // False is left for the caller to interpret: ReadCurve and ReadMatrix turn it into a message of
  // their own, the other readers pass it on. A list of the wrong length or content throws instead.
  if (!data.IsArray()) return false;
  const JsonArray& numbers = *data.AsArray();
  // Targets beyond the end of a shorter list keep what they held, so a caller that allows one must
  // set or replace the rest itself.
  if (numbers.size() < least || numbers.size() > targets.size()) {
    throw std::invalid_argument(least == targets.size() ? Format("expected {0} numbers", least)
                                                        : Format("expected {0} to {1} numbers", least, targets.size()));
  }
  for (auto target = targets.begin(); const Value& number : numbers) {
    // Numbers ahead of the bad one are already written by now, so after a throw the record may be
    // partly filled.
    if (!number.IsNumber()) throw std::invalid_argument(Format("\"{0}\" is not a number", number.ToString()));
    **target++ = number.ToFloat();
  }
  return true;
}

// Where `least` equals the number of targets, as here, the list must have exactly that many
// numbers.
bool ReadVector2(Vector2& v, const Value& data) { return ReadNumbers(data, 2, {&v.x, &v.y}); }
bool ReadVector3(Vector3& v, const Value& data) { return ReadNumbers(data, 3, {&v.x, &v.y, &v.z}); }
bool ReadVector4(Vector4& v, const Value& data) { return ReadNumbers(data, 4, {&v.x, &v.y, &v.z, &v.w}); }
bool ReadRect(Rect& r, const Value& data) { return ReadNumbers(data, 4, {&r.x, &r.y, &r.width, &r.height}); }

// Three numbers are pitch, yaw and roll in degrees; four are the components x, y, z, w.
bool ReadQuaternion(Quaternion& q, const Value& data) {
  if (!ReadNumbers(data, 3, {&q.x, &q.y, &q.z, &q.w})) return false;
  // With three numbers, x, y and z hold the angles only until this line replaces them: [0, 90, 0]
  // becomes about (0, 0.707, 0, 0.707). Four numbers need not have unit length: [0, 0, 0, 2]
  // becomes the identity.
  q = data.AsArray()->size() == 3 ? Quaternion::Euler(q.x, q.y, q.z) : q.Normalized();
  return true;
}

// Text is taken as a hex colour and must parse; a list gives r, g, b and optionally a. Other data
// returns false.
bool ReadColor(Color& color, const Value& data) {
  if (data.IsText()) {
    const auto parsed = Color::FromHex(data.ToString());
    if (!parsed) throw std::invalid_argument(Format("\"{0}\" is not a colour such as \"#FF8000\"", data.ToString()));
    color = *parsed;
    return true;
  }
  // Must come before the read: a list of three numbers leaves alpha alone, and the colour would
  // otherwise keep whatever alpha it had.
  if (data.IsArray()) color.a = 1.0f;
  return ReadNumbers(data, 3, {&color.r, &color.g, &color.b, &color.a});
}

// Takes text only and converts by way of Color, so both types accept the same hex notation.
bool ReadColor32(Color32& bytes, const Value& data) {
  Color color;
  // Checked before ReadColor, which would also accept a list of numbers.
  if (!data.IsText()) return false;
  ReadColor(color, data);
  bytes = Color32::From(color);
  return true;
}

// The tangents are optional and stay as they were when left out. ReadCurve relies on this and
// fills them in from the neighbouring keys.
bool ReadCurveKey(CurveKey& key, const Value& data) {
  return ReadNumbers(data, 2, {&key.time, &key.value, &key.inTangent, &key.outTangent});
}

/// Keys given as [time, value] are joined by straight lines; [time, value, in, out] gives the tangents.
bool ReadCurve(Curve& curve, const Value& data) {
  // A lone number makes a constant curve. The next line then reports success for it and false for
  // whatever else is not a list.
  if (data.IsNumber()) curve = Curve::Constant(data.ToFloat());
  if (!data.IsArray()) return data.IsNumber();

  const JsonArray& items = *data.AsArray();
  // Drops the keys the curve had and starts each new one from its defaults, so omitted tangents
  // never come from earlier content.
  curve.keys.assign(items.size(), {});
  for (std::size_t i = 0; i < items.size(); ++i) {
    CurveKey& key = curve.keys[i];
    // Only an item that is no list gets this message; a list of the wrong length has already
    // thrown in ReadNumbers.
    if (!ReadCurveKey(key, items[i])) throw std::invalid_argument("a curve's key is a list: [time, value]");
    if (i == 0) continue;

    CurveKey& previous = curve.keys[i - 1];
    // Written as a negation so that a NaN time is refused too. Equal times are refused as well,
    // which keeps the divisor of the slope from being zero.
    if (!(key.time > previous.time)) throw std::invalid_argument("a curve's keys must be in order of time");
    // Keys [0, 0] and [2, 1] give a slope of 0.5, used on leaving the first and on reaching the
    // second.
    const float slope = (key.value - previous.value) / (key.time - previous.time);
    // An out tangent can be worked out only once the next key is known, so it is set one step
    // late. The first key's in tangent and the last key's out tangent have no neighbour and keep
    // the default unless given.
    if (items[i - 1].AsArray()->size() < 4) previous.outTangent = slope;
    // The third number is the in tangent, so a key of three numbers keeps its own in tangent and
    // still gets a computed out tangent.
    if (items[i].AsArray()->size() < 3) key.inTangent = slope;
  }
  return true;
}

/// Four rows of four numbers.
bool ReadMatrix(Matrix4& matrix, const Value& data) {
  // Content lists rows while the matrix stores columns, and SetRow does the transposing: a first
  // row of [1, 0, 0, 5] puts the 5 into columns[3].x, an x translation.
  for (int row = 0; row < 4; ++row) {
    Vector4 values;
    // The order of the tests matters: the data must be known to be a list of four before it is
    // indexed by `row`. This reader throws for data that is no list, where the others return
    // false.
    if (!data.IsArray() || data.AsArray()->size() != 4 || !ReadVector4(values, (*data.AsArray())[row])) {
      throw std::invalid_argument("a matrix is a list of four rows");
    }
    matrix.SetRow(row, values);
  }
  return true;
}

}  // namespace

// Each record names its fields for the map form and passes its reader as a template argument for
// the short one.
ENGINE_RECORD(Vector2) { type.Field("x", &Vector2::x).Field("y", &Vector2::y).ShortForm<ReadVector2>(); }

ENGINE_RECORD(Vector3) {
  type.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z).ShortForm<ReadVector3>();
}

ENGINE_RECORD(Vector4) {
  type.Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
  type.ShortForm<ReadVector4>();
}

ENGINE_RECORD(Quaternion) {
  type.Field("x", &Quaternion::x).Field("y", &Quaternion::y).Field("z", &Quaternion::z).Field("w", &Quaternion::w);
  type.ShortForm<ReadQuaternion>();
}

// No fields are named, so the list of rows is the only form described for a matrix.
ENGINE_RECORD(Matrix4) { type.ShortForm<ReadMatrix>(); }

ENGINE_RECORD(Color) {
  type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a).ShortForm<ReadColor>();
}

ENGINE_RECORD(Color32) {
  type.Field("r", &Color32::r).Field("g", &Color32::g).Field("b", &Color32::b).Field("a", &Color32::a);
  type.ShortForm<ReadColor32>();
}

ENGINE_RECORD(Rect) {
  type.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  type.ShortForm<ReadRect>();
}

// Bounds, planes and rays have named fields only and no short form.
ENGINE_RECORD(Bounds) { type.Field("center", &Bounds::center).Field("extents", &Bounds::extents); }
ENGINE_RECORD(Plane) { type.Field("normal", &Plane::normal).Field("distance", &Plane::distance); }
ENGINE_RECORD(Ray) { type.Field("origin", &Ray::origin).Field("direction", &Ray::direction); }

ENGINE_RECORD(CurveKey) {
  type.Field("time", &CurveKey::time)
      .Field("value", &CurveKey::value)
      .Field("inTangent", &CurveKey::inTangent)
      .Field("outTangent", &CurveKey::outTangent)
      .ShortForm<ReadCurveKey>();
}

ENGINE_RECORD(Curve) { type.Field("keys", &Curve::keys).ShortForm<ReadCurve>(); }

}  // namespace engine
