// Trigger events. Each physics step finds the overlapping pairs anew and compares them with the last step's: exits are
// reported first, then enters and stays, each in the order in which the colliders were enabled.

#include <algorithm>
#include <vector>

#include "engine/physics/physics.hpp"
#include "engine/physics/private/collision_world.hpp"
#include "engine/scene/component_snapshot.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

using namespace collision;

/// A collider during one stretch of being enabled. Enabled again, it is a new party, and so enters again.
struct Party {
  explicit Party(const Body& body) : collider(body.owner), serial(body.serial) {}

  bool IsStillOn() const { return collider && CollisionWorld::BodyOf(*collider).serial == serial; }

  Ref<Collider> collider;
  std::uint64_t serial;
};

struct Contact {
  bool operator<(const Contact& other) const {
    return std::pair(trigger.serial, visitor.serial) < std::pair(other.trigger.serial, other.visitor.serial);
  }

  Party trigger;
  Party visitor;
  bool entered = false;  ///< False when a handler switched one of the two off before their turn came.
};

using TriggerHook = void (Component::*)(Collider&);

bool HasListener(const Body& body) {
  return std::ranges::any_of(body.owner.GetObject().Components(),
                             [](const Component* component) { return component->Overrides(Hook::Trigger); });
}

bool Overlap(const Body& a, const Body& b) {
  return a.bounds.Intersects(b.bounds) && a.AnyPiece(b.bounds, [&](const Convex& piece) {
    return b.AnyPiece(BoundsOf(piece), [&](const Convex& other) { return collision::Overlap(piece, other); });
  });
}

void Tell(const Party& listener, TriggerHook hook, const Party& other) {
  if (!listener.IsStillOn()) return;
  ComponentSnapshot components;
  components.Add(listener.collider->GetObject());
  components.ForEach([&](Component& component) {
    if (component.Overrides(Hook::Trigger) && other.collider) (component.*hook)(*other.collider);
  });
}

void TellBoth(const Contact& contact, TriggerHook hook) {
  Tell(contact.trigger, hook, contact.visitor);
  Tell(contact.visitor, hook, contact.trigger);
}

class TriggerContacts {
 public:
  void Step() {
    std::swap(previous_, current_);
    std::erase_if(previous_, [](const Contact& contact) { return !contact.entered; });
    FindContacts();

    for (const Contact& contact : previous_) {
      if (!Holds(current_, contact)) TellBoth(contact, &Component::TriggerExited);
    }
    for (Contact& contact : current_) {
      contact.entered = Holds(previous_, contact);
      if (!contact.trigger.IsStillOn() || !contact.visitor.IsStillOn()) continue;
      TellBoth(contact, std::exchange(contact.entered, true) ? &Component::TriggerStayed : &Component::TriggerEntered);
    }
  }

 private:
  static bool Holds(const std::vector<Contact>& contacts, const Contact& contact) {
    return std::binary_search(contacts.begin(), contacts.end(), contact);
  }

  void FindContacts() {
    current_.clear();
    CollisionWorld& world = CollisionWorld::Instance();
    for (const Body* trigger : world.Triggers()) {
      const bool listens = HasListener(*trigger);
      for (const Body* visitor : world.Touching(trigger->bounds)) {
        // Two triggers find each other; the older one keeps the pair.
        if (visitor->owner.IsTrigger() && visitor->serial <= trigger->serial) continue;
        if (&visitor->owner.GetObject() == &trigger->owner.GetObject()) continue;
        if (!Physics::LayersCollide(trigger->Layer(), visitor->Layer()) || !(listens || HasListener(*visitor)))
          continue;
        if (Overlap(*trigger, *visitor)) current_.push_back({Party(*trigger), Party(*visitor)});
      }
    }
    std::sort(current_.begin(), current_.end());
  }

  std::vector<Contact> previous_;
  std::vector<Contact> current_;
};

const FrameStep reportTriggers(FramePhase::Physics, [] {
  static TriggerContacts contacts;
  contacts.Step();
});

}  // namespace
}  // namespace engine
