#include <algorithm>
#include <vector>

#include "engine/scene/transform.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/texts/hud_text.hpp"

namespace quillmoor {
namespace {

constexpr float kGap = 10.0f;         ///< UI units kept free between the texts of two characters.
constexpr float kFullOverlap = 8.0f;  ///< Texts that share less height than this are moved apart only in part.
constexpr int kMostRounds = 4;        ///< A crowd may need several rounds, as one move can cause another meeting.

/// A label as it stands once its emitter has stacked it, in its parent's space.
struct Placed {
  float Left() const { return area.left + shift; }
  float Right() const { return area.right + shift; }
  float Center() const { return (Left() + Right()) / 2; }

  Ref<Label> label;
  Ref<Transform> parent;
  Ref<Component> owner;  ///< The character, through the target that both of its emitters follow.
  Area area;
  int order = 0;  ///< Settles ties, so that two texts on one spot part the same way in every frame.
  float shift = 0.0f;
};

/// Reused from frame to frame, so that the pass allocates nothing once warm.
std::vector<Placed>& Scratch() {
  static std::vector<Placed> placed;
  return placed;
}

/// Moves the two apart across, by as much as they cover each other; less while they only just meet in height, so
/// that a text rising into another slides aside instead of jumping.
bool PushApart(Placed& a, Placed& b) {
  const float sharedHeight = std::min(a.area.top, b.area.top) - std::max(a.area.bottom, b.area.bottom);
  if (sharedHeight <= 0.0f) return false;
  Placed& left = a.Center() <= b.Center() ? a : b;
  Placed& right = &left == &a ? b : a;
  const float covered = left.Right() + kGap - right.Left();
  if (covered <= 0.0f) return false;
  const float push = covered * std::min(1.0f, sharedHeight / kFullOverlap) / 2;
  left.shift -= push;
  right.shift += push;
  return true;
}

}  // namespace

void HUDText::SeparateCharacters() {
  std::vector<Placed>& placed = Scratch();
  for (const Ref<HUDText>& emitter : EnabledList<HUDText>::Items()) {
    // Without a follow target labels are not placed, so they are not moved either.
    if (!emitter->followTarget) continue;
    const Ref<Transform> target = emitter->followTarget->target;
    const Ref<Component> owner = target ? Ref<Component>(target) : Ref<Component>(emitter);
    for (const Entry& entry : emitter->list_) {
      const Ref<Label>& label = entry.label;
      if (!label || !label->IsActiveAndEnabled() || label->GetAlpha() <= 0.0f || label->GetText().empty()) continue;
      const Ref<Transform> parent = label->GetTransform().GetParent();
      placed.push_back({.label = label,
                        .parent = parent,
                        .owner = owner,
                        .area = label->GetAreaIn(parent.Get()),
                        .order = static_cast<int>(placed.size())});
    }
  }

  for (int round = 0; round < kMostRounds; ++round) {
    std::ranges::sort(placed, {}, [](const Placed& text) { return std::pair(text.Left(), text.order); });
    bool moved = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t j = i + 1; j < placed.size() && placed[j].Left() < placed[i].Right() + kGap; ++j) {
        if (placed[i].parent != placed[j].parent || placed[i].owner == placed[j].owner) continue;
        moved = PushApart(placed[i], placed[j]) || moved;
      }
    }
    if (!moved) break;
  }

  for (const Placed& text : placed) {
    if (text.shift == 0.0f) continue;
    Transform& transform = text.label->GetTransform();
    transform.SetLocalPosition(transform.GetLocalPosition() + Vector3::right * text.shift);
  }
  placed.clear();
}

}  // namespace quillmoor
