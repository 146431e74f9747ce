/*
 * Retiring an object kills its references and queues it, but its memory waits for FreeDestroyed.
 * The live count drops once, at Retire or at a direct delete.
 */
#include "engine/core/object.hpp"

#include <vector>

namespace engine {
namespace {

constinit std::size_t liveCount = 0;

// Never deleted, so it stays usable while static destructors run.
std::vector<Object*>& Destroyed() {
  static auto& objects = *new std::vector<Object*>;
  return objects;
}

}  // namespace

Object::Object() {
  GetHandle();
  ++liveCount;
}

Object::~Object() {
  if (!IsDestroyed()) --liveCount;
}

std::size_t Object::LiveCount() { return liveCount; }

void Object::FreeDestroyed() {
  auto& objects = Destroyed();
  // A destructor may destroy further objects.
  for (std::size_t i = 0; i < objects.size(); ++i) delete objects[i];
  objects.clear();
}

void Object::Retire() {
  if (IsDestroyed()) return;
  ExpireReferences();
  --liveCount;
  Destroyed().push_back(this);
}

const TypeInfo& Object::ResolveType() const {
  // Cached for good, so a call during construction would pin a base class's description.
  type_ = &TypeInfo::Of(typeid(*this));
  return *type_;
}

void DestroyImmediate(Ref<Object> object) {
  if (object) object->Dismantle();
}

}  // namespace engine
