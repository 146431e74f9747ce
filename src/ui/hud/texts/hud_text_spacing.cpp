#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/transform.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/texts/hud_text.hpp"

namespace quillmoor {
namespace {

constexpr float kGap = 10.0f;         ///< UI units kept free between the texts of two characters.
constexpr float kFullOverlap = 8.0f;  ///< Texts that share less height than this are moved apart only in part.
constexpr float kLeastPush = 0.5f;    ///< UI units; a smaller move does not call for another round.
constexpr int kMostRounds = 2;        ///< One move can cause another meeting, which the next round settles.

/// A label as it stands once its emitter has stacked it, in its parent's space. Kept small, since a crowd compares
/// each text with all that stand near it.
struct Placed {
  float Left() const { return area.left + shift; }
  float Right() const { return area.right + shift; }
  float Center() const { return (Left() + Right()) / 2; }

  Area area;
  float shift = 0.0f;
  std::uint32_t owner = 0;   ///< The character, by the target that both of its emitters follow.
  std::uint32_t parent = 0;  ///< Texts under different parents never meet.
  std::uint32_t label = 0;   ///< Its place among the labels; it also settles ties, so that two texts on one spot part
                             ///< the same way in every frame.
};

/// Reused from frame to frame, so that the pass allocates nothing once warm; emptied after each pass.
struct Scratch {
  std::vector<Placed> placed;
  std::vector<Ref<Label>> labels;
};

Scratch& GetScratch() {
  static Scratch scratch;
  return scratch;
}

/// Labels stand upright and unturned under their parent, so their rectangle there is their own one, scaled and moved.
Area AreaInParent(const Label& label) {
  const Transform& transform = label.GetTransform();
  const Area own = label.GetLocalArea();
  const Vector3 scale = transform.GetLocalScale();
  const Vector3 place = transform.GetLocalPosition();
  return {place.x + own.left * scale.x, place.y + own.bottom * scale.y, place.x + own.right * scale.x,
          place.y + own.top * scale.y};
}

/// Moves the two apart across, by as much as they cover each other; less while they only just meet in height, so
/// that a text rising into another slides aside instead of jumping. Gives whether that was worth another round.
bool PushApart(Placed& a, Placed& b) {
  // Most texts of a crowd stand well apart across, so that is asked first.
  if (a.Right() + kGap <= b.Left() || b.Right() + kGap <= a.Left()) return false;
  const float sharedHeight = std::min(a.area.top, b.area.top) - std::max(a.area.bottom, b.area.bottom);
  if (sharedHeight <= 0.0f || a.owner == b.owner || a.parent != b.parent) return false;
  const bool aIsLeft = a.Center() < b.Center() || (a.Center() == b.Center() && a.label < b.label);
  Placed& left = aIsLeft ? a : b;
  Placed& right = aIsLeft ? b : a;
  const float push = (left.Right() + kGap - right.Left()) * std::min(1.0f, sharedHeight / kFullOverlap) / 2;
  left.shift -= push;
  right.shift += push;
  return push >= kLeastPush;
}

}  // namespace

void HUDText::SeparateCharacters() {
  Scratch& scratch = GetScratch();
  std::vector<Placed>& placed = scratch.placed;
  for (const Ref<HUDText>& emitter : EnabledList<HUDText>::Items()) {
    // Without a follow target labels are not placed, so they are not moved either.
    if (!emitter->followTarget) continue;
    const Ref<Transform> target = emitter->followTarget->target;
    const std::uint32_t owner = target ? target->GetInstanceId() : emitter->GetInstanceId();
    for (const Entry& entry : emitter->list_) {
      const Ref<Label>& label = entry.label;
      if (!label || !label->IsActiveAndEnabled() || label->GetAlpha() <= 0.0f || label->GetText().empty()) continue;
      placed.push_back({.area = AreaInParent(*label),
                        .owner = owner,
                        .parent = label->GetTransform().GetParent()->GetInstanceId(),
                        .label = static_cast<std::uint32_t>(scratch.labels.size())});
      scratch.labels.push_back(label);
    }
  }

  // Texts move only across, so the order by height holds through every round, and each text meets only those that
  // start below its top.
  std::ranges::sort(placed, [](const Placed& a, const Placed& b) {
    return a.area.bottom < b.area.bottom || (a.area.bottom == b.area.bottom && a.label < b.label);
  });
  for (int round = 0; round < kMostRounds; ++round) {
    bool moved = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t j = i + 1; j < placed.size() && placed[j].area.bottom < placed[i].area.top; ++j) {
        moved = PushApart(placed[i], placed[j]) || moved;
      }
    }
    if (!moved) break;
  }

  for (const Placed& text : placed) {
    if (text.shift == 0.0f) continue;
    Transform& transform = scratch.labels[text.label]->GetTransform();
    transform.SetLocalPosition(transform.GetLocalPosition() + Vector3::right * text.shift);
  }
  placed.clear();
  scratch.labels.clear();
}

}  // namespace quillmoor
