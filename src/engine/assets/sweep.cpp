/*
 * Works as a mark and sweep over units, where a unit is one asset or one whole template. Sweep
 * gathers the units, walks the saved references of their members and of the scene components, and
 * marks what can be reached from the scenes or from units held from outside. Units left unmarked
 * are destroyed. SweepUnusedAssets runs one sweep at once and arms FollowUp, which repeats it in
 * later frames while sweeps still find something.
 */
#include "engine/assets/sweep.hpp"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/asset.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

/// An asset, or a whole template: what lives or goes together.
struct Unit {
  Ref<Object> root;
  std::vector<Object*> members = {};
  std::vector<Unit*> uses = {};
  // Starts as the sum of the members' hold counts and loses one for each hold that a unit's own
  // saved field accounts for. What remains comes from scenes or code.
  int64_t outsideHolds = 0;
  bool reached = false;
};

void CollectTree(const Transform& transform, std::vector<Object*>& members) {
  members.push_back(&transform.GetObject());
  for (Component* component : transform.GetObject().Components()) members.push_back(component);
  for (const Transform* child : transform.Children()) CollectTree(*child, members);
}

class Sweep final : ReferenceVisitor {
 public:
  size_t Run() {
    CollectUnits();
    for (Unit& unit : units_) NoteUsesOf(unit);
    NoteUsesOfScenes();
    MarkReached();

    size_t destroyed = 0;
    for (const Unit& unit : units_) {
      if (unit.reached) continue;
      DestroyImmediate(unit.root);
      ++destroyed;
    }
    return destroyed;
  }

 private:
  void CollectUnits() {
    for (const Transform* root : Scene::Templates().Roots()) {
      CollectTree(*root, units_.emplace_back(Unit{root->GetObject()}).members);
    }
    for (const Ref<Asset>& asset : Asset::All()) units_.push_back({asset, {asset.Get()}});

    // A loop of its own, because the map stores pointers into `units_`, which must have stopped
    // growing by then.
    for (Unit& unit : units_) {
      for (const Object* member : unit.members) {
        unitOf_[member->GetInstanceId()] = &unit;
        unit.outsideHolds += member->GetHoldCount();
      }
    }
  }

  void NoteUsesOf(Unit& unit) {
    user_ = &unit;
    for (Object* member : unit.members) VisitReferences(*member, *this);
  }

  /// Their counted references are already among the holds; this finds the saved plain ones.
  void NoteUsesOfScenes() {
    user_ = &scenes_;
    for (const auto& component : SceneObject::GetComponentsInScenes<Component>(Inactive::Include)) {
      VisitReferences(*component, *this);
    }
  }

  void Visit(const Shape& shape, void* field) override {
    const auto used = unitOf_.find(shape.ReadHandle(field).id);
    if (used == unitOf_.end()) return;

    user_->uses.push_back(used->second);
    // A shared record is reached more than once, but holds only once.
    const bool isInsideHold = shape.kind == Shape::Kind::Asset && user_ != &scenes_ && counted_.insert(field).second;
    if (isInsideHold) --used->second->outsideHolds;
  }

  void MarkReached() {
    std::vector<Unit*> pending{&scenes_};
    for (Unit& unit : units_) {
      if (unit.outsideHolds > 0) pending.push_back(&unit);
    }
    while (!pending.empty()) {
      Unit& unit = *pending.back();
      pending.pop_back();
      // A unit passes on its uses only when it is first reached, so cycles end.
      if (!std::exchange(unit.reached, true)) pending.insert(pending.end(), unit.uses.begin(), unit.uses.end());
    }
  }

  std::vector<Unit> units_;
  std::unordered_map<uint32_t, Unit*> unitOf_;  ///< By the instance id of each member.
  std::unordered_set<const void*> counted_;
  Unit scenes_;
  Unit* user_ = nullptr;
};

/// Enough for a template's renderer to let go of a material, and that of its textures.
constexpr int kFollowUps = 3;
int followUpsLeft = 0;
int sweptInFrame = 0;

void FollowUp() {
  // Leaves a full frame in between: after a sweep in frame 10, the next one runs in frame 12 at
  // the earliest.
  if (followUpsLeft == 0 || Time::FrameCount() <= sweptInFrame + 1) return;
  sweptInFrame = Time::FrameCount();
  // A sweep that destroys nothing ends the series early.
  followUpsLeft = Sweep().Run() > 0 ? followUpsLeft - 1 : 0;
}

const FrameStep followUp(FramePhase::Loading, &FollowUp, -1);

}  // namespace

size_t SweepUnusedAssets() {
  const size_t destroyed = Sweep().Run();
  followUpsLeft = kFollowUps;
  sweptInFrame = Time::FrameCount();
  return destroyed;
}

}  // namespace engine
