#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/assets/text_asset.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Root motion: where a body is at each frame of a clip, from where the move began and on the body's own axes.
struct CurveItem {
  std::string id;
  std::vector<Vector3> points;
  float maxDistance = 0.0f;  ///< Of the farthest point.
};

/// Keeps a model's root-motion curves. All objects of one name share one set, which the first of them owns.
class AnimCurveManager : public Component {
 public:
  /// On the owner this refills the shared set; any other manager gets a set of its own.
  void ResetCurveData(Ref<TextAsset> data);
  /// Adds {"curveItems": [{"id", "points": [{"x", "y", "z"}]}]}; a later curve replaces one of the same id.
  void MergeCurveData(Ref<TextAsset> data);

  /// 0 for an unknown curve.
  float GetMaxDistanceByCurveID(std::string_view curveID) const;
  /// The movement between two clip times, in seconds. None for an unknown or empty curve, or unless 0 <= previous <
  /// current.
  std::optional<Vector3> GetDeltaMoveByFrame(std::string_view curveID, float prevTime, float curTime,
                                             float frameRate) const;
  /// The same between two fractions of the curve. A negative `prevTime` counts from the origin.
  std::optional<Vector3> GetDeltaMoveByNormalizedTime(std::string_view curveID, float prevTime, float curTime) const;

  // The curve must have points. Past its end it stays at the last one.
  static Vector3 GetPositionByFrame(const CurveItem& curve, float time, float frameRate);
  static Vector3 GetPositionByNormalizedTime(const CurveItem& curve, float time);
  static float CalcMaxDistance(const CurveItem& curve);

  /// Forgets which set each name shares, so that the next manager of a name reads its file again, as after a restart.
  /// The managers that live keep theirs.
  static void ClearSharedCurves();

  void Created() override { InitData(); }

  AssetRef<TextAsset> curveItemsJsonData;

 private:
  using Curves = std::map<std::string, CurveItem, std::less<>>;

  /// By the name of the object whose manager read the set first.
  static std::map<std::string, std::shared_ptr<Curves>, std::less<>>& SharedCurves();

  void InitData();
  /// Null for an unknown or empty curve.
  const CurveItem* Find(std::string_view curveID) const;

  std::shared_ptr<Curves> animCurves_;
  bool isOwned_ = false;
};

/// The curves that are not a model's own, such as those of knock-backs and projectiles.
class PassiveAnimCurveManager : public AnimCurveManager {
 public:
  static inline Ref<PassiveAnimCurveManager> Instance;

  void Created() override;
};

}  // namespace quillmoor
