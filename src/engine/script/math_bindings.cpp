/*
 * Exposes the math types and the random generator to scripts. The templates register what several
 * types have in common, and each `SCRIPT_CLASS` then adds its own constructor, fields and
 * functions. Names registered more than once, such as `__mul`, are overloads, and the call picks
 * the one whose parameters best fit the arguments. Trailing values after a function are defaults
 * for its last parameters.
 */
#include "engine/core/math/color.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/math/random.hpp"
#include "engine/script/binding.hpp"

namespace engine {
namespace {

// Shared by the vectors and `Color`; needs `+`, `-`, scaling by a float and a free `Lerp` for the
// type.
template <class V>
void BindArithmetic(ScriptBinder& type) {
  // `__mul` is there twice because Lua passes the operands in the order written, and both `v * 2`
  // and `2 * v` should work. `Clone` matters because assignment in Lua shares the object: after `b
  // = a`, setting `b.x` also changes `a`, whereas a clone is separate.
  type.Function("__add", [](V a, V b) { return a + b; })
      .Function("__sub", [](V a, V b) { return a - b; })
      .Function("__mul", [](V v, float scale) { return v * scale; })
      .Function("__mul", [](float scale, V v) { return v * scale; })
      .Function("__div", [](V v, float scale) { return v / scale; })
      .Function("Lerp", [](V from, V to, float t) { return Lerp(from, to, t); })
      .Function("Clone", [](V v) { return v; });
}

// Covers what vectors of two, three and four components share. The `z` and `w` fields are left to
// the classes that have them.
template <class V>
void BindVector(ScriptBinder& type) {
  BindArithmetic<V>(type);
  // `Dot` and `Scale` are wrapped in lambdas that fix both parameters to the one vector type, so a
  // script cannot mix vectors of different sizes.
  type.Field("x", &V::x)
      .Field("y", &V::y)
      .Constant("zero", V::zero)
      .Constant("one", V::one)
      .Property("magnitude", &V::Magnitude)
      .Property("sqrMagnitude", &V::SqrMagnitude)
      .Property("normalized", &V::Normalized)
      .Function("__unm", [](V v, const Value& /* Lua passes the operand twice */) { return -v; })
      .Function("Dot", [](V a, V b) { return Dot(a, b); })
      .Function("Scale", [](V a, V b) { return Scale(a, b); })
      .Function("Distance", &Distance<V>)
      .Function("ClampMagnitude", &ClampMagnitude<V>)
      .Function("MoveTowards", &MoveTowards<V>);
}

// Kept apart from `BindVector` because `Vector4` takes no part in it.
template <class V>
void BindDirections(ScriptBinder& type) {
  // `Overload` names the parameter types, since `Angle` also exists for quaternions and its bare
  // address would be ambiguous.
  type.Constant("right", V::right)
      .Constant("left", V::left)
      .Constant("up", V::up)
      .Constant("down", V::down)
      .Function("Angle", Overload<V, V>(&Angle));
}

}  // namespace

SCRIPT_CLASS(Vector2) {
  BindVector<Vector2>(type);
  BindDirections<Vector2>(type);
  // Omitted or nil components become 0: a single argument of 5 gives (5, 0).
  type.Constructor([](float x, float y) { return Vector2{x, y}; }, 0, 0);
}

SCRIPT_CLASS(Vector3) {
  BindVector<Vector3>(type);
  BindDirections<Vector3>(type);
  // Adds what needs a third component to the shared set.
  type.Constructor([](float x, float y, float z) { return Vector3{x, y, z}; }, 0, 0, 0)
      .Field("z", &Vector3::z)
      .Constant("forward", Vector3::forward)
      .Constant("back", Vector3::back)
      .Function("Cross", &Cross)
      .Function("Flat", &Vector3::Flat);
}

SCRIPT_CLASS(Vector4) {
  BindVector<Vector4>(type);
  // With no arguments this is the zero vector; a `w` of 1 has to be given explicitly.
  type.Constructor([](float x, float y, float z, float w) { return Vector4{x, y, z, w}; }, 0, 0, 0, 0)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w);
}

SCRIPT_CLASS(Quaternion) {
  // The defaults 0, 0, 0, 1 make a quaternion without arguments the identity. The two `__mul`
  // overloads differ in the right operand, a quaternion to combine or a vector to rotate. The
  // rotation must stand on the left: for `v * rotation` Lua asks the vector's `__mul`, which takes
  // only a number besides the vector. `Euler` is chosen by count, three numbers or one vector.
  type.Constructor([](float x, float y, float z, float w) { return Quaternion{x, y, z, w}; }, 0, 0, 0, 1)
      .Field("x", &Quaternion::x)
      .Field("y", &Quaternion::y)
      .Field("z", &Quaternion::z)
      .Field("w", &Quaternion::w)
      .Constant("identity", Quaternion::identity)
      .Property("eulerAngles", &Quaternion::EulerAngles)
      .Function("__mul", [](Quaternion a, Quaternion b) { return a * b; })
      .Function("__mul", [](Quaternion rotation, Vector3 v) { return rotation * v; })
      .Function("Euler", Overload<float, float, float>(&Quaternion::Euler))
      .Function("Euler", Overload<Vector3>(&Quaternion::Euler))
      .Function("AngleAxis", &Quaternion::AngleAxis)
      .Function("LookRotation", &Quaternion::LookRotation, Vector3::up)
      .Function("FromToRotation", &Quaternion::FromToRotation)
      .Function("Inverse", &Quaternion::Inverse)
      .Function("Angle", Overload<Quaternion, Quaternion>(&Angle))
      .Function("Lerp", [](Quaternion from, Quaternion to, float t) { return Lerp(from, to, t); })
      .Function("Slerp", Overload<Quaternion, Quaternion, float>(&Slerp))
      .Function("RotateTowards", Overload<Quaternion, Quaternion, float>(&RotateTowards));
}

SCRIPT_CLASS(Color) {
  BindArithmetic<Color>(type);
  // Alpha defaults to 1 while the other channels default to 0. The `__mul` here joins the two from
  // `BindArithmetic`, so a color can be multiplied by a number on either side or by another color.
  type.Constructor([](float r, float g, float b, float a) { return Color{r, g, b, a}; }, 0, 0, 0, 1)
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .Constant("clear", Color::clear)
      .Constant("black", Color::black)
      .Constant("white", Color::white)
      .Constant("gray", Color::gray)
      .Constant("red", Color::red)
      .Constant("green", Color::green)
      .Constant("blue", Color::blue)
      .Constant("yellow", Color::yellow)
      .Constant("cyan", Color::cyan)
      .Constant("magenta", Color::magenta)
      .Function("__mul", [](Color a, Color b) { return a * b; })
      .Function("FromHex", &Color::FromHex)
      .Function("ToHex", &Color::ToHex, false)
      .Function("WithAlpha", &Color::WithAlpha);
}

SCRIPT_CLASS(Rect) {
  // There are no defaults, so a script must give all four numbers. `center` has a getter only; to
  // move the rectangle, set `x` and `y`.
  type.Constructor([](float x, float y, float width, float height) { return Rect{x, y, width, height}; })
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Property("center", &Rect::Center)
      .Function("Contains", &Rect::Contains);
}

SCRIPT_CLASS(Bounds) {
  // The constructor takes the arguments of `FromCenterSize`, but the fields a script can change
  // are `center` and `extents`. `min`, `max` and `size` have getters only.
  type.Constructor(&Bounds::FromCenterSize)
      .Field("center", &Bounds::center)
      .Field("extents", &Bounds::extents)
      .Property("min", &Bounds::Min)
      .Property("max", &Bounds::Max)
      .Property("size", &Bounds::Size)
      .Function("Contains", &Bounds::Contains);
}

// No constructor is registered, so scripts work with matrices that the engine hands them.
SCRIPT_CLASS(Matrix4) { type.Function("Inverse", &Matrix4::Inverse); }

SCRIPT_CLASS(Ray) {
  // Both fields are read-only, so a script that wants another ray constructs a new one.
  type.Constructor<Ray, Vector3, Vector3>()
      .ReadOnlyField("origin", &Ray::origin)
      .ReadOnlyField("direction", &Ray::direction)
      .Function("PointAt", &Ray::PointAt);
}

SCRIPT_TABLE(Random) {
  // Whole numbers select the integer version: for `Range(1, 6)` it rates 0 + 0 against 1 + 1 for
  // the floats. `Range(0, 0.5)` rates 0 + 100 against 1 + 0 and selects the floats. Lua does not
  // tell 1.0 from 1, so `Range(0, 1.0)` is an integer call too.
  type.Function("Range", Overload<int, int>(&Random::Range))
      .Function("Range", Overload<float, float>(&Random::Range))
      .Function("Unit", &Random::Unit);
}

}  // namespace engine
