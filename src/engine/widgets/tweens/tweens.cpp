/*
 * Ties each value tween to the property it changes. `GetValue` supplies the start when `Begin` is
 * called, and `SetValue` receives each blended value from `Apply`. Position, rotation and scale go
 * through the transform, width and height through the object's `Widget`, and alpha through the
 * rects found on the object or below it.
 */
#include "engine/widgets/tweens/tweens.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget.hpp"

namespace engine {
namespace {

template <class T>
void DescribeEnds(TypeBuilder<T>& type) {
  type.Field("from", &T::from).Field("to", &T::to);
}

void SetOutermostAlphas(const Transform& node, float alpha) {
  // Returning here ends the descent, so rects nested in this one keep their own alpha.
  if (const auto rect = node.GetComponent<WidgetRect>()) return rect->SetAlpha(alpha);
  for (const Transform* child : node.Children()) SetOutermostAlphas(*child, alpha);
}

}  // namespace

ENGINE_TYPE(PositionTween, Tween) { DescribeEnds(type); }
ENGINE_TYPE(RotationTween, Tween) { DescribeEnds(type); }
ENGINE_TYPE(ScaleTween, Tween) { DescribeEnds(type); }
ENGINE_TYPE(AlphaTween, Tween) { DescribeEnds(type); }
ENGINE_TYPE(WidthTween, Tween) { DescribeEnds(type); }
ENGINE_TYPE(HeightTween, Tween) { DescribeEnds(type); }

Vector3 PositionTween::GetValue() const { return GetTransform().GetLocalPosition(); }

void PositionTween::SetValue(Vector3 value) { GetTransform().SetLocalPosition(value); }

Vector3 RotationTween::GetValue() const { return GetTransform().GetLocalEulerAngles(); }

void RotationTween::SetValue(Vector3 value) { GetTransform().SetLocalEulerAngles(value); }

Vector3 ScaleTween::GetValue() const { return GetTransform().GetLocalScale(); }

void ScaleTween::SetValue(Vector3 value) { GetTransform().SetLocalScale(value); }

float AlphaTween::GetValue() const {
  // Reads a single rect, though `SetValue` may write several. If two children have different
  // alphas, both continue from the one read here.
  const auto rect = GetComponentInChildren<WidgetRect>(Inactive::Include);
  return rect ? rect->GetAlpha() : 1;
}

void AlphaTween::SetValue(float value) { SetOutermostAlphas(GetTransform(), value); }

int WidthTween::GetValue() const {
  const auto widget = GetComponent<Widget>();
  // Without a widget a tween starts from 0 and `SetValue` does nothing, so it still runs and
  // finishes. The height works the same way.
  return widget ? widget->GetWidth() : 0;
}

void WidthTween::SetValue(int value) {
  if (const auto widget = GetComponent<Widget>()) widget->SetWidth(value);
}

int HeightTween::GetValue() const {
  const auto widget = GetComponent<Widget>();
  return widget ? widget->GetHeight() : 0;
}

void HeightTween::SetValue(int value) {
  if (const auto widget = GetComponent<Widget>()) widget->SetHeight(value);
}

}  // namespace engine
