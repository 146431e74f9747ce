/*
 * Keeps bodies in a bounding volume tree and updates them lazily. A change only puts the collider
 * on the stale list; each query first works through that list in Sync, then walks the tree.
 * Touching and Along share one result vector, so a new call overwrites the last one's span. What
 * they return has only passed the test of its leaf's box, and the caller must still test the
 * shape.
 */
#include "engine/physics/private/collision_world.hpp"

#include "engine/physics/private/bullet_math.hpp"

namespace engine {
namespace {

using collision::Body;
using collision::ToBullet;

/// A body that moves gets this much room in its leaf, so that most moves leave the tree alone.
constexpr float kLeafMargin = 0.25f;

btDbvtVolume VolumeOf(const Bounds& bounds) {
  // The slack keeps flat boxes from slipping between rounding errors.
  return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents + Vector3::one * 1e-3f));
}

struct PresentBodies : btDbvt::ICollide {
  explicit PresentBodies(std::vector<Body*>& found) : found(found) { found.clear(); }

  using ICollide::Process;
  // Bodies that have left keep their leaves, so they are sifted out here.
  void Process(const btDbvtNode* leaf) override {
    if (auto* body = static_cast<Body*>(leaf->data); body->present) found.push_back(body);
  }

  std::vector<Body*>& found;
};

}  // namespace

CollisionWorld& CollisionWorld::Instance() {
  static auto& world = *new CollisionWorld;
  return world;
}

void CollisionWorld::Enter(Body& body) {
  // Set before MarkStale, which passes over a body whose serial is 0.
  body.serial = ++lastSerial_;
  MarkStale(body);
}

void CollisionWorld::Leave(Body& body) {
  body.serial = 0;
  body.present = false;
  if (std::exchange(body.listedAsTrigger, false)) std::erase(triggers_, &body);
}

void CollisionWorld::Forget(Body& body) {
  Leave(body);
  // The leaf holds a plain pointer to the body, so it must go before the body does.
  if (body.leaf) tree_.remove(std::exchange(body.leaf, nullptr));
}

void CollisionWorld::MarkStale(Body& body) {
  // The flag keeps a body from being listed twice between two updates.
  if (body.serial != 0 && !std::exchange(body.stale, true)) stale_.push_back(body.owner);
}

void CollisionWorld::Sync() {
  // By index, since an error logged on the way may reach code that moves a collider.
  for (std::size_t i = 0; i < stale_.size(); ++i) {
    if (Collider* collider = stale_[i].Get()) Update(*collider->body_);
  }
  stale_.clear();
}

void CollisionWorld::Update(Body& body) {
  // Cleared first, so that a change made during UpdateShape lists the body again and the loop in
  // Sync still reaches it.
  body.stale = false;
  ++body.revision;
  body.present = body.serial != 0 && body.owner.UpdateShape();

  const bool isTrigger = body.present && body.owner.IsTrigger();
  if (std::exchange(body.listedAsTrigger, isTrigger) != isTrigger) {
    isTrigger ? triggers_.push_back(&body) : void(std::erase(triggers_, &body));
  }
  if (!body.present) return;

  btDbvtVolume volume = VolumeOf(body.bounds);
  if (body.leaf) {
    // Bullet leaves the tree alone while the old box holds the new one; otherwise it stores the
    // new box with the margin added.
    tree_.update(body.leaf, volume, kLeafMargin);
  } else {
    body.leaf = tree_.insert(volume, &body);
    tree_.optimizeIncremental(1);
  }
}

std::span<Body* const> CollisionWorld::Touching(const Bounds& region) {
  Sync();
  PresentBodies collector(found_);
  tree_.collideTVNoStackAlloc(tree_.m_root, VolumeOf(region), stack_, collector);
  return found_;
}

std::span<Body* const> CollisionWorld::Along(const Ray& ray, float& length) {
  Sync();
  PresentBodies collector(found_);
  if (tree_.empty()) return {};

  const btDbvtVolume& everything = tree_.m_root->volume;
  const btVector3 origin = ToBullet(ray.origin);
  // No body lies beyond the far side of the root's box. With its centre 10 away and a half
  // diagonal of 3, an infinite length becomes 13, which gives the ray a finite end.
  length = std::min(length, everything.Center().distance(origin) + everything.Extents().length());

  btVector3 inverseDirection(0, 0, 0);
  unsigned isNegative[3];
  for (int axis = 0; axis < 3; ++axis) {
    // A component near zero gets a huge finite inverse, since an infinite one times zero would not
    // be a number.
    inverseDirection[axis] = std::abs(ray.direction[axis]) < 1e-18f ? 1e18f : 1.0f / ray.direction[axis];
    isNegative[axis] = inverseDirection[axis] < 0.0f;
  }
  const btVector3 thickness(0, 0, 0);
  tree_.rayTestInternal(tree_.m_root, origin, ToBullet(ray.PointAt(length)), inverseDirection, isNegative, length,
                        thickness, thickness, stack_, collector);
  return found_;
}

std::span<Body* const> CollisionWorld::Triggers() {
  Sync();
  return triggers_;
}

}  // namespace engine
