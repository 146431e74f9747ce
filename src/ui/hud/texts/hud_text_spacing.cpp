#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "engine/scene/transform.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/texts/hud_text.hpp"
#include "ui/hud/texts/hud_text_ceiling.hpp"

namespace quillmoor {
namespace {

constexpr float kGap = 10.0f;         ///< UI units kept free between the texts of two characters.
constexpr float kFullOverlap = 8.0f;  ///< Texts that share less height than this are moved apart only in part.
constexpr float kLeastPush = 0.5f;    ///< UI units; a smaller move does not call for another round.
/// A move can cause another meeting, which the next round settles. A crowd's last moves are small, and the rounds stop
/// once every move is below kLeastPush.
constexpr int kMostRounds = 8;
constexpr int kMostDrops = 2;  ///< Times that texts lowered under a ceiling are parted again.
constexpr std::uint32_t kNoBand = std::numeric_limits<std::uint32_t>::max();

/// A label as it stands once its emitter has stacked it, in its parent's space. Kept small, since a crowd compares
/// each text with all that stand near it.
struct Placed {
  float Left() const { return area.left + shift; }
  float Right() const { return area.right + shift; }
  float Center() const { return (Left() + Right()) / 2; }

  Area area;  ///< Lowered with `drop`, not moved with `shift`.
  float shift = 0.0f;
  float drop = 0.0f;
  bool banded = false;
  std::uint32_t owner = 0;   ///< The character, by the target that both of its emitters follow; later by its number.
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

/// A text's place in the grid that finds its neighbours: texts that can meet lie in the same row or the next one up,
/// and within a cell's width across.
struct Slot {
  auto operator<=>(const Slot&) const = default;

  std::uint32_t parent = 0;
  int row = 0;
  float left = 0.0f;  ///< Where it stood when the grid was made.
  std::uint32_t text = 0;
};

/// Two texts of which `from` must end left of `to`, by ranks of the last pass.
struct Edge {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
};

/// Reused from frame to frame, so that the pass allocates nothing once warm; emptied after each pass.
struct Scratch {
  std::vector<Placed> placed;
  std::vector<Ref<Label>> labels;
  std::vector<Placed*> band;
  std::vector<Run> runs;
  std::vector<std::uint32_t> owners;
  std::vector<std::uint32_t> ownerBands;  ///< By owner, the last band that took one of its texts.
  std::vector<Slot> grid;
  std::vector<std::pair<std::uint32_t, Area>> ceilings;  ///< By parent.
  std::vector<float> drops;                              ///< By owner.
  std::vector<float> sides;                              ///< By owner, the middle of its texts across.
  std::vector<int> counts;                               ///< By owner.
  std::vector<std::uint32_t> order;                      ///< Texts by their place across, for the last pass.
  std::vector<std::uint32_t> ranks;                      ///< By text, its place in `order`.
  std::vector<Edge> edges;                               ///< Pairs that must stand apart, after that pass's sweep.
  std::vector<std::uint32_t> opening;                    ///< Texts by their bottoms, for that pass's sweep.
  std::vector<std::pair<float, std::uint32_t>> leaving;  ///< The sweep's tops ahead, with their ranks, lowest first.
  std::vector<std::uint32_t> scanline;                   ///< The ranks of the texts at the sweep's height, in order.
  std::vector<Edge> grouped;                             ///< The same, in the order that a walk takes them.
  std::vector<std::uint32_t> starts;                     ///< By rank, where its pairs begin in `grouped`.
  std::vector<float> rightmost;                          ///< By rank: shifts pushed right only, no more than needed.
  std::vector<float> leftmost;                           ///< By rank: pushed left only.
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
/// that a text rising into another slides aside instead of jumping. Which goes left is settled by their characters'
/// middles, `sides`, and not by the two texts: a text that meets two of a character's stacked texts, one on either
/// side of it, is then pushed the same way by both instead of being held between them. Gives whether that was worth
/// another round.
bool PushApart(Placed& a, Placed& b, std::span<const float> sides) {
  // Most texts of a crowd stand well apart across, so that is asked first.
  if (a.Right() + kGap <= b.Left() || b.Right() + kGap <= a.Left()) return false;
  const float sharedHeight = std::min(a.area.top, b.area.top) - std::max(a.area.bottom, b.area.bottom);
  if (sharedHeight <= 0.0f || a.owner == b.owner || a.parent != b.parent) return false;
  const float aSide = sides[a.owner];
  const float bSide = sides[b.owner];
  const bool aIsLeft = aSide < bSide || (aSide == bSide && a.owner < b.owner);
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

/// Gives each character a number from 0, in place of its object's id, so that the steps below can keep a mark for
/// each character in a plain list.
void NumberOwners(Scratch& scratch) {
  std::vector<std::uint32_t>& owners = scratch.owners;
  for (const Placed& text : scratch.placed) owners.push_back(text.owner);
  std::ranges::sort(owners);
  owners.erase(std::ranges::unique(owners).begin(), owners.end());
  for (Placed& text : scratch.placed) {
    text.owner = static_cast<std::uint32_t>(std::ranges::lower_bound(owners, text.owner) - owners.begin());
  }
  scratch.ownerBands.assign(owners.size(), kNoBand);
}

/// Where the ceilings are shown, in the space of each parent that holds texts.
void FindCeilings(Scratch& scratch) {
  for (const Placed& text : scratch.placed) {
    if (std::ranges::any_of(scratch.ceilings, [&](const auto& each) { return each.first == text.parent; })) continue;
    const Transform& parent = *scratch.labels[text.label]->GetTransform().GetParent();
    for (const Ref<HUDTextCeiling>& ceiling : EnabledList<HUDTextCeiling>::Items()) {
      if (const std::optional<Area> area = ceiling->GetShownAreaIn(parent))
        scratch.ceilings.emplace_back(text.parent, *area);
    }
    // A parent without a shown ceiling is marked by an empty area, so that it is not looked at again.
    scratch.ceilings.emplace_back(text.parent, Area{});
  }
}

/// Lowers each character's texts together, by as much as the highest reaches under a ceiling, so that they keep
/// standing one above the other. Gives whether any went down.
bool KeepBelowCeilings(Scratch& scratch) {
  std::vector<float>& drops = scratch.drops;
  drops.assign(scratch.owners.size(), 0.0f);
  bool any = false;
  for (const Placed& text : scratch.placed) {
    for (const auto& [parent, ceiling] : scratch.ceilings) {
      if (parent != text.parent || ceiling.Width() <= 0.0f) continue;
      if (text.Right() <= ceiling.left || text.Left() >= ceiling.right) continue;
      if (text.area.top <= ceiling.bottom || text.area.bottom >= ceiling.top) continue;
      drops[text.owner] = std::max(drops[text.owner], text.area.top - ceiling.bottom);
      any = true;
    }
  }
  if (!any) return false;
  for (Placed& text : scratch.placed) {
    const float drop = drops[text.owner];
    text.area.bottom -= drop;
    text.area.top -= drop;
    text.drop += drop;
  }
  return true;
}

/// First the bands, whole: a text that shares enough height with a band's first one joins it, unless its character
/// already has a text there, since a character's own texts stand one above the other; such a text starts or joins a
/// later band. Only the texts of a band's own height are looked at for it, so each is looked at by a few bands only.
void LayOutBands(Scratch& scratch) {
  std::vector<Placed>& placed = scratch.placed;
  std::vector<Placed*>& band = scratch.band;
  std::uint32_t bandNumber = 0;
  for (std::size_t first = 0; first < placed.size(); ++first) {
    Placed& lowest = placed[first];
    if (lowest.banded) continue;
    band.assign(1, &lowest);
    lowest.banded = true;
    scratch.ownerBands[lowest.owner] = bandNumber;
    for (std::size_t next = first + 1; next < placed.size() && placed[next].parent == lowest.parent &&
                                       lowest.area.top - placed[next].area.bottom >= kFullOverlap;
         ++next) {
      Placed& text = placed[next];
      if (text.banded || scratch.ownerBands[text.owner] == bandNumber) continue;
      if (std::min(text.area.top, lowest.area.top) - text.area.bottom < kFullOverlap) continue;
      text.banded = true;
      scratch.ownerBands[text.owner] = bandNumber;
      band.push_back(&text);
    }
    if (band.size() > 1) LayOutBand(band, scratch.runs);
    ++bandNumber;
  }
  band.clear();
}

using GridPlace = std::vector<Slot>::iterator;

/// Puts the grid in order again after a round. Texts move only across, so each stays in its row, and a round moves few
/// of them past a neighbour: an insertion sort does that in about one pass. A crowd that a round has shuffled more is
/// sorted anew.
void SortAgain(std::vector<Slot>& grid) {
  std::size_t moves = 0;
  const std::size_t mostMoves = 4 * grid.size();
  for (GridPlace next = grid.begin(); next != grid.end(); ++next) {
    const Slot slot = *next;
    GridPlace place = next;
    for (; place != grid.begin() && slot < *(place - 1); --place) *place = *(place - 1);
    *place = slot;
    moves += static_cast<std::size_t>(next - place);
    if (moves > mostMoves) {
      std::ranges::sort(grid);
      return;
    }
  }
}

/// Where the row that starts at `row` ends.
GridPlace EndOfRow(GridPlace row, GridPlace end) {
  return std::find_if_not(row, end,
                          [&](const Slot& slot) { return slot.parent == row->parent && slot.row == row->row; });
}

/// Then the texts that only just meet, as one rises past another: moved apart the further, the more height they share.
/// They are found in a grid whose rows are as high as the tallest text, so that two texts that meet lie in one row or
/// in two rows next to each other; and within a row they lie in the order of their left edges, so that what a text
/// can meet follows it closely there. That keeps the work in step with the number of texts, however many stand across
/// the screen. Gives whether the last round moved nothing worth another, so that what still meets only just does.
bool PushApartNeighbours(Scratch& scratch) {
  std::vector<Placed>& placed = scratch.placed;
  float widest = 0.0f;
  float rowHeight = 1.0f;
  for (const Placed& text : placed) {
    widest = std::max(widest, text.Right() - text.Left());
    rowHeight = std::max(rowHeight, text.area.Height());
  }

  // Each character's place across, as the bands have left it, for the whole pass.
  std::vector<float>& sides = scratch.sides;
  sides.assign(scratch.owners.size(), 0.0f);
  scratch.counts.assign(scratch.owners.size(), 0);
  for (const Placed& text : placed) {
    sides[text.owner] += text.Center();
    ++scratch.counts[text.owner];
  }
  for (std::size_t owner = 0; owner < sides.size(); ++owner) sides[owner] /= static_cast<float>(scratch.counts[owner]);

  std::vector<Slot>& grid = scratch.grid;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& text = placed[i];
    grid.push_back({text.parent, static_cast<int>(std::floor(text.area.bottom / rowHeight)), text.Left(),
                    static_cast<std::uint32_t>(i)});
  }
  std::ranges::sort(grid);
  for (int round = 0; round < kMostRounds; ++round) {
    // Texts that move in this round are looked for where they stood at its start; the next round sees them anew.
    if (round > 0) {
      for (Slot& slot : grid) slot.left = placed[slot.text].Left();
      SortAgain(grid);
    }

    bool moved = false;
    for (GridPlace row = grid.begin(); row != grid.end();) {
      const GridPlace rowEnd = EndOfRow(row, grid.end());
      const bool aboveIsNext = rowEnd != grid.end() && rowEnd->parent == row->parent && rowEnd->row == row->row + 1;
      const GridPlace aboveEnd = aboveIsNext ? EndOfRow(rowEnd, grid.end()) : rowEnd;
      GridPlace firstAbove = rowEnd;
      for (GridPlace slot = row; slot != rowEnd; ++slot) {
        Placed& text = placed[slot->text];
        const float reach = text.Right() + kGap;
        // In its own row, each pair once: from the one further left.
        for (GridPlace other = slot + 1; other != rowEnd && other->left < reach; ++other) {
          moved = PushApart(text, placed[other->text], sides) || moved;
        }
        // A text of the row above whose left edge lies further left than this, by the widest text and a gap, ends
        // short of it.
        while (firstAbove != aboveEnd && firstAbove->left + widest + kGap <= slot->left) ++firstAbove;
        for (GridPlace other = firstAbove; other != aboveEnd && other->left < reach; ++other) {
          moved = PushApart(text, placed[other->text], sides) || moved;
        }
      }
      row = rowEnd;
    }
    if (!moved) {
      grid.clear();
      return true;
    }
  }
  grid.clear();
  return false;
}

/// Copies the sweep's pairs into `grouped` in the order of the rank at `end`: a counting sort, since ranks are few and
/// dense.
void GroupByRank(Scratch& scratch, std::uint32_t Edge::* end) {
  std::vector<std::uint32_t>& starts = scratch.starts;
  starts.assign(scratch.order.size() + 1, 0);
  for (const Edge& edge : scratch.edges) ++starts[edge.*end + 1];
  for (std::size_t rank = 1; rank < starts.size(); ++rank) starts[rank] += starts[rank - 1];
  scratch.grouped.resize(scratch.edges.size());
  for (const Edge& edge : scratch.edges) scratch.grouped[starts[edge.*end]++] = edge;
}

/// Last, what the rounds left over each other is parted for certain. Two texts that share height end kGap apart across,
/// in the order in which they stand now; those that share less than kFullOverlap may still cover each other by a part
/// of the narrower one's width, the less the more height they share, as the rounds leave them while one slides aside. A
/// sweep up through the texts finds each pair that comes next to each other at some height, which is all that must be
/// asked: two texts that share a height are parted through the chain of neighbours between them there. Each text is
/// then pushed right only as far as those left of it need, and in a second walk left only as far as those right of it
/// need; either gives a layout in which every pair stands apart, and so does their middle, which keeps a crowd's place.
void SettleOverlaps(Scratch& scratch) {
  std::vector<Placed>& placed = scratch.placed;
  std::vector<std::uint32_t>& order = scratch.order;
  std::vector<std::uint32_t>& ranks = scratch.ranks;
  for (std::uint32_t i = 0; i < placed.size(); ++i) order.push_back(i);
  std::ranges::sort(order, [&](std::uint32_t a, std::uint32_t b) {
    const Placed& one = placed[a];
    const Placed& other = placed[b];
    if (one.parent != other.parent) return one.parent < other.parent;
    return one.Center() < other.Center() || (one.Center() == other.Center() && one.label < other.label);
  });
  ranks.resize(placed.size());
  for (std::uint32_t rank = 0; rank < order.size(); ++rank) ranks[order[rank]] = rank;

  // The sweep, by parent, up from the lowest bottom; a ceiling may have lowered some of them since they were sorted.
  const auto lower = [](const Placed& one, const Placed& other) {
    if (one.parent != other.parent) return one.parent < other.parent;
    return one.area.bottom < other.area.bottom || (one.area.bottom == other.area.bottom && one.label < other.label);
  };
  std::vector<std::uint32_t>& opening = scratch.opening;
  for (std::uint32_t i = 0; i < placed.size(); ++i) opening.push_back(i);
  if (!std::ranges::is_sorted(placed, lower)) {
    std::ranges::sort(opening, [&](std::uint32_t a, std::uint32_t b) { return lower(placed[a], placed[b]); });
  }
  std::vector<Edge>& edges = scratch.edges;
  std::vector<std::uint32_t>& scanline = scratch.scanline;
  std::vector<std::pair<float, std::uint32_t>>& leaving = scratch.leaving;
  const auto laterTop = [](const auto& a, const auto& b) { return a.first > b.first; };
  for (std::size_t next = 0; next < opening.size(); ++next) {
    const Placed& text = placed[opening[next]];
    if (next > 0 && placed[opening[next - 1]].parent != text.parent) {
      scanline.clear();
      leaving.clear();
    }
    // Those that end at or below this one's bottom leave first, lowest top first, each joining the neighbours that it
    // stood between.
    while (!leaving.empty() && leaving.front().first <= text.area.bottom) {
      const auto gone = std::ranges::lower_bound(scanline, leaving.front().second);
      if (gone != scanline.begin() && gone + 1 != scanline.end()) edges.push_back({*(gone - 1), *(gone + 1)});
      scanline.erase(gone);
      std::ranges::pop_heap(leaving, laterTop);
      leaving.pop_back();
    }
    const std::uint32_t rank = ranks[opening[next]];
    const auto place = std::ranges::lower_bound(scanline, rank);
    if (place != scanline.begin()) edges.push_back({*(place - 1), rank});
    if (place != scanline.end()) edges.push_back({rank, *place});
    scanline.insert(place, rank);
    leaving.emplace_back(text.area.top, rank);
    std::ranges::push_heap(leaving, laterTop);
  }
  scanline.clear();
  leaving.clear();
  opening.clear();
  if (edges.empty()) return order.clear();

  // How far `to` must stand right of `from`, in their shifts; nothing for two that share no height.
  const auto needed = [&](const Edge& edge) {
    const Placed& left = placed[order[edge.from]];
    const Placed& right = placed[order[edge.to]];
    const float sharedHeight = std::min(left.area.top, right.area.top) - std::max(left.area.bottom, right.area.bottom);
    if (sharedHeight <= 0.0f) return -std::numeric_limits<float>::infinity();
    const float narrower = std::min(left.area.Width(), right.area.Width());
    const float allowed = (1.0f - std::min(1.0f, sharedHeight / kFullOverlap)) * narrower / 2;
    return left.area.right - right.area.left + kGap - allowed;
  };
  std::vector<float>& rightmost = scratch.rightmost;
  std::vector<float>& leftmost = scratch.leftmost;
  rightmost.clear();
  for (const std::uint32_t text : order) rightmost.push_back(placed[text].shift);
  leftmost = rightmost;
  // Each text's pushes from the left are all known once those into the texts left of it are done, and so on: the pairs
  // are taken by the rank of the right one, and then backwards by that of the left one.
  GroupByRank(scratch, &Edge::to);
  for (const Edge& edge : scratch.grouped) {
    rightmost[edge.to] = std::max(rightmost[edge.to], rightmost[edge.from] + needed(edge));
  }
  GroupByRank(scratch, &Edge::from);
  for (const Edge& edge : scratch.grouped | std::views::reverse) {
    leftmost[edge.from] = std::min(leftmost[edge.from], leftmost[edge.to] - needed(edge));
  }
  for (std::uint32_t rank = 0; rank < order.size(); ++rank) {
    placed[order[rank]].shift = (leftmost[rank] + rightmost[rank]) / 2;
  }
  edges.clear();
  order.clear();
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
  NumberOwners(scratch);
  FindCeilings(scratch);
  KeepBelowCeilings(scratch);

  // Texts move only across, so the order by parent and height holds through every step below, and each text meets
  // only those under its parent that start below its top.
  std::ranges::sort(placed, [](const Placed& a, const Placed& b) {
    if (a.parent != b.parent) return a.parent < b.parent;
    return a.area.bottom < b.area.bottom || (a.area.bottom == b.area.bottom && a.label < b.label);
  });
  LayOutBands(scratch);
  bool settled = PushApartNeighbours(scratch);
  // A text that was moved across under a ceiling goes down too, and what it then meets is parted again.
  for (int pass = 0; pass < kMostDrops && KeepBelowCeilings(scratch); ++pass) settled = PushApartNeighbours(scratch);
  // Rounds that ran out leave a crowd partly over itself, and so may a drop after the settling; a drop after that is
  // left as it falls.
  if (!settled) SettleOverlaps(scratch);
  if (KeepBelowCeilings(scratch)) SettleOverlaps(scratch);
  KeepBelowCeilings(scratch);

  for (const Placed& text : placed) {
    if (text.shift == 0.0f && text.drop == 0.0f) continue;
    Transform& transform = scratch.labels[text.label]->GetTransform();
    transform.SetLocalPosition(transform.GetLocalPosition() + Vector3{text.shift, -text.drop, 0.0f});
  }
  placed.clear();
  scratch.labels.clear();
  scratch.owners.clear();
  scratch.ceilings.clear();
}

}  // namespace quillmoor
