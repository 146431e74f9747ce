/*
 * Loads movement curves from JSON and tells how far a curve moves between two times. InitData
 * parses the data for the first manager of a name and hands the same table to later ones of that
 * name. The two GetDeltaMove methods look up a curve, turn both times into positions and subtract
 * them. Times may be seconds with a frame rate or a share of the whole curve, and both kinds end
 * in Sample.
 */
#include "statemachine/animation/anim_curve_manager.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {
namespace {

/// Blends point `index` towards the next one.
Vector3 Sample(const CurveItem& curve, float index, float fraction) {
  // Written as a negation so that NaN also lands on the first point, before the cast to an
  // unsigned index.
  if (!(index >= 0.0f)) return curve.points.front();
  // The last point has no next one to blend with. Of four points, index 2 still blends with the
  // last and index 3 returns it.
  if (index + 1.0f >= static_cast<float>(curve.points.size())) return curve.points.back();
  const auto i = static_cast<std::size_t>(index);
  return LerpUnclamped(curve.points[i], curve.points[i + 1], fraction);
}

}  // namespace

ENGINE_TYPE(AnimCurveManager, Component) { type.Field("curveItemsJsonData", &AnimCurveManager::curveItemsJsonData); }
ENGINE_TYPE(PassiveAnimCurveManager, AnimCurveManager) {}

void AnimCurveManager::InitData() {
  if (!curveItemsJsonData) return Log::Error("No curve json data is set in AnimCurveManager of [{0}]", GetName());

  auto& shared = SharedCurves();
  if (const auto curves = shared.find(GetName()); curves != shared.end()) {
    // The name alone is the key, so this manager's own JSON is not parsed.
    animCurves_ = curves->second;
  } else {
    ResetCurveData(curveItemsJsonData);
    shared[GetName()] = animCurves_;
  }
}

// Managers keep their tables after this, since each holds a shared pointer.
void AnimCurveManager::ClearSharedCurves() { SharedCurves().clear(); }

std::map<std::string, std::shared_ptr<AnimCurveManager::Curves>, std::less<>>& AnimCurveManager::SharedCurves() {
  // The map is never destroyed, so it stays usable while other static objects are torn down at
  // exit.
  static auto& curves = *new std::map<std::string, std::shared_ptr<Curves>, std::less<>>;
  return curves;
}

void AnimCurveManager::ResetCurveData(Ref<TextAsset> data) {
  if (std::exchange(isOwned_, true)) {
    animCurves_->clear();
  } else {
    animCurves_ = std::make_shared<Curves>();
  }
  MergeCurveData(data);
}

void AnimCurveManager::MergeCurveData(Ref<TextAsset> data) {
  if (!animCurves_ || !data) return;
  const Value file = ParseJson(data->Text());
  for (const Value& item : ElementsOf(file["curveItems"])) {
    CurveItem curve{.id = item["id"].ToString()};
    for (const Value& point : ElementsOf(item["points"])) {
      curve.points.push_back({point["x"].ToFloat(), point["y"].ToFloat(), point["z"].ToFloat()});
    }
    curve.maxDistance = CalcMaxDistance(curve);
    // A curve with an id that is already in the table replaces the earlier one.
    animCurves_->insert_or_assign(std::string(curve.id), std::move(curve));
  }
}

float AnimCurveManager::GetMaxDistanceByCurveID(std::string_view curveID) const {
  const CurveItem* curve = Find(curveID);
  return curve ? curve->maxDistance : 0.0f;
}

std::optional<Vector3> AnimCurveManager::GetDeltaMoveByFrame(std::string_view curveID, float prevTime, float curTime,
                                                             float frameRate) const {
  const CurveItem* curve = Find(curveID);
  // The times must move forward from zero or later. Equal times give no value rather than a zero
  // move, and NaN is refused as well.
  if (!curve || !(0.0f <= prevTime && prevTime < curTime)) return std::nullopt;
  return GetPositionByFrame(*curve, curTime, frameRate) - GetPositionByFrame(*curve, prevTime, frameRate);
}

std::optional<Vector3> AnimCurveManager::GetDeltaMoveByNormalizedTime(std::string_view curveID, float prevTime,
                                                                      float curTime) const {
  const CurveItem* curve = Find(curveID);
  if (!curve || !(0.0f <= curTime && curTime <= 1.0f && prevTime <= curTime)) return std::nullopt;
  // A negative previous time means that nothing has been played yet. The move then starts at the
  // origin and includes the offset of the first point.
  const Vector3 start = prevTime < 0.0f ? Vector3::zero : GetPositionByNormalizedTime(*curve, prevTime);
  return GetPositionByNormalizedTime(*curve, curTime) - start;
}

Vector3 AnimCurveManager::GetPositionByFrame(const CurveItem& curve, float time, float frameRate) {
  if (!(frameRate > 0.0f)) return curve.points.front();
  const float frame = std::floor(time * frameRate);
  // The fraction is the part of a frame beyond the whole one. At 30 frames a second, 0.05 seconds
  // is frame 1.5, halfway between points 1 and 2.
  return Sample(curve, frame, (time - frame / frameRate) * frameRate);
}

Vector3 AnimCurveManager::GetPositionByNormalizedTime(const CurveItem& curve, float time) {
  // Five points span four steps, so time 0.6 gives place 2.4, which is 0.4 of the way from point 2
  // to point 3.
  const float place = static_cast<float>(curve.points.size() - 1) * time;
  return Sample(curve, std::floor(place), place - std::floor(place));
}

// This is the farthest distance of a point from the origin, not the length of the path.
float AnimCurveManager::CalcMaxDistance(const CurveItem& curve) {
  float distance = 0.0f;
  for (const Vector3& point : curve.points) distance = std::max(distance, point.Magnitude());
  return distance;
}

const CurveItem* AnimCurveManager::Find(std::string_view curveID) const {
  if (!animCurves_) return nullptr;
  const auto curve = animCurves_->find(curveID);
  // A curve without points counts as not found, because the position methods read the first and
  // last point without a check.
  return curve != animCurves_->end() && !curve->second.points.empty() ? &curve->second : nullptr;
}

void PassiveAnimCurveManager::Created() {
  AnimCurveManager::Created();
  GetObject().KeepAcrossLoads();
  // A manager created later takes over Instance from an earlier one.
  Instance = this;
}

}  // namespace quillmoor
