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

/// Texts of one band laid side by side, as one block.
struct Run {
  std::size_t first = 0;  ///< Its texts, in the order of their centres.
  std::size_t end = 0;
  float width = 0.0f;  ///< From the left of its first text to the right of its last, gaps included.
  float sum = 0.0f;    ///< Of the left edge that each text would give the block where it stands now.
  float Left() const { return sum / static_cast<float>(end - first); }
};

/// Reused from frame to frame, so that the pass allocates nothing once warm; emptied after each pass.
struct Scratch {
  std::vector<Placed> placed;
  std::vector<Ref<Label>> labels;
  std::vector<Placed*> band;
  std::vector<Run> runs;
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

/// Texts that share most of their height, as the numbers of a crowd hit at once do: laid out in the order of their
/// centres, each kGap from the next. Where texts had to close up, they move as one block, which keeps their mean place,
/// so a long row spreads from its middle, however many stand in it.
void LayOutBand(std::vector<Placed*>& band, std::vector<Run>& runs) {
  std::ranges::sort(band, [](const Placed* a, const Placed* b) {
    return a->Center() < b->Center() || (a->Center() == b->Center() && a->label < b->label);
  });
  for (std::size_t i = 0; i < band.size(); ++i) {
    Run run{.first = i, .end = i + 1, .width = band[i]->Right() - band[i]->Left(), .sum = band[i]->Left()};
    while (!runs.empty() && runs.back().Left() + runs.back().width + kGap > run.Left()) {
      const Run& before = runs.back();
      // The texts of the later block now stand further into the merged one.
      run.sum += before.sum - static_cast<float>(run.end - run.first) * (before.width + kGap);
      run.width += before.width + kGap;
      run.first = before.first;
      runs.pop_back();
    }
    runs.push_back(run);
  }
  for (const Run& run : runs) {
    float left = run.Left();
    for (std::size_t i = run.first; i < run.end; ++i) {
      Placed& text = *band[i];
      const float width = text.Right() - text.Left();
      text.shift += left - text.Left();
      left += width + kGap;
    }
  }
  runs.clear();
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

  // Texts move only across, so the order by parent and height holds through every round, and each text meets only
  // those under its parent that start below its top.
  std::ranges::sort(placed, [](const Placed& a, const Placed& b) {
    if (a.parent != b.parent) return a.parent < b.parent;
    return a.area.bottom < b.area.bottom || (a.area.bottom == b.area.bottom && a.label < b.label);
  });

  // First the bands, whole: a band ends at a text that shares too little height with its first one, or whose
  // character already has a text in it, since a character's own texts stand one above the other.
  std::vector<Placed*>& band = scratch.band;
  for (std::size_t first = 0; first < placed.size();) {
    band.assign(1, &placed[first]);
    std::size_t next = first + 1;
    for (; next < placed.size() && placed[next].parent == placed[first].parent; ++next) {
      const Placed& text = placed[next];
      const float sharedHeight = std::min(text.area.top, placed[first].area.top) - text.area.bottom;
      if (sharedHeight < kFullOverlap) break;
      if (std::ranges::any_of(band, [&](const Placed* each) { return each->owner == text.owner; })) break;
      band.push_back(&placed[next]);
    }
    if (band.size() > 1) LayOutBand(band, scratch.runs);
    first = next;
  }
  band.clear();

  // Then the texts that only just meet, as one rises past another: moved apart the further, the more height they share.
  for (int round = 0; round < kMostRounds; ++round) {
    bool moved = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t j = i + 1;
           j < placed.size() && placed[j].parent == placed[i].parent && placed[j].area.bottom < placed[i].area.top;
           ++j) {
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
