/*
 * Turns an effect record into a pooled play request and keeps the playing instance on its root.
 * ExportFXInfo claims the request and resolves the bind type into a root and two follow modes;
 * while the effect follows, FXManager calls Update after each frame until it returns false.
 * Destroying the FXRequest then puts the record back into the pool.
 */
#include "render/effects/fx_info.hpp"

#include "characters/entity/character.hpp"
#include "content/resources/resource_owner.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/pools/object_pool.hpp"
#include "foundation/util/util_ex.hpp"
#include "render/effects/fx_manager.hpp"

namespace quillmoor {
namespace {

using FollowMode = FXInfo::FollowMode;

struct Binding {
  bool onBone;
  FollowMode position;
  FollowMode rotation;  ///< For a record that binds its rotation.
};

// No value means a bind type that follows nothing: GetRoot then gives no root, and the effect is
// placed once in the world.
std::optional<Binding> BindingOf(FXBindType type) {
  using enum FollowMode;
  switch (type) {
    case FXBindType::Actor: return Binding{false, Awalys, Awalys};
    case FXBindType::ActorOnce: return Binding{false, Once, Once};
    case FXBindType::ActorRotateOnce: return Binding{false, Awalys, Once};
    case FXBindType::Bone: return Binding{true, Awalys, Awalys};
    case FXBindType::BoneOnce: return Binding{true, Once, Once};
    case FXBindType::BoneRotateOnce: return Binding{true, Awalys, Once};
  }
  return std::nullopt;
}

bool IsDue(FollowMode mode, bool followed) {
  return mode == FollowMode::Awalys || (mode == FollowMode::Once && !followed);
}

}  // namespace

FXRequest BaseFX::ExportFXInfo(Ref<SceneObject> owner, bool ignoreFXScale) const {
  FXRequest info = FXManager::Instance().ClaimFXInfo();
  info->name = stateFXName;
  info->root = GetRoot(owner);
  info->position = translate;
  info->rotation = rotation;
  info->scale = scale;

  const Ref<Character> character = owner && !ignoreFXScale ? owner->GetComponent<Character>() : nullptr;
  if (character && UtilEx::IsValidScale(character->fxScale)) info->scale = Scale(scale, character->fxScale);

  if (const auto binding = BindingOf(bindType)) {
    info->posMode = binding->position;
    info->rotMode = bindRotation ? binding->rotation : FollowMode::None;
  }
  return info;
}

Ref<Transform> BaseFX::GetRoot(Ref<SceneObject> owner) const {
  const auto binding = BindingOf(bindType);
  if (!owner || !binding) return nullptr;

  Transform& actor = owner->GetTransform();
  if (!binding->onBone) return actor;
  // With no name to search for, the bone reference set on the record is used; the second name is
  // tried only when the first finds nothing.
  if (bindBoneName.empty()) return bindBone;
  if (const Ref<Transform> bone = actor.Find(bindBoneName)) return bone;
  if (const Ref<Transform> bone = bindBoneName2.empty() ? nullptr : actor.Find(bindBoneName2)) return bone;

  Log::Error("Cannot find bone [{0}] and [{1}] in game object [{2}]", bindBoneName, bindBoneName2, owner->GetName());
  return nullptr;
}

Ref<ResourceOwner> FXInfo::GetOwner() const {
  if (!root) return nullptr;
  const Ref<ResourceOwner> below = root->GetComponentInChildren<ResourceOwner>(Inactive::Include);
  return below ? below : root->GetComponentInParent<ResourceOwner>();
}

// The rotation is set first because the offset is turned by the target's own, new rotation. With
// the root at (10, 0, 0) and the target turned half round the y axis, an offset of (0, 0, 1) puts
// the effect at (10, 0, -1). Two Once modes give true on the first call and false on the second.
bool FXInfo::Update(Transform& target) {
  const bool turns = IsDue(rotMode, rotFollowed);
  if (turns) {
    target.SetRotation(root->GetRotation() * Quaternion::Euler(rotation));
    rotFollowed = true;
  }

  const bool moves = IsDue(posMode, posFollowed);
  if (moves) {
    target.SetPosition(root->GetPosition() + target.TransformDirection(position));
    posFollowed = true;
  }
  return turns || moves;
}

void FXInfo::StopFollowing(Ref<FXInfo> info) {
  if (info) info->posMode = info->rotMode = FollowMode::None;
}

void FXInfo::OnEnterPool() {
  // Copying the empty name over this one keeps its memory for the next.
  static const FXInfo defaults;
  *this = defaults;
  RenewIdentity();
}

FXRequest::FXRequest() : info_(ObjectPool<FXInfo>::Claim()) {}

// The old record ends up in the local, whose destructor returns it to the pool; moving a request
// onto itself keeps its record.
FXRequest& FXRequest::operator=(FXRequest&& other) noexcept {
  FXRequest taken = std::move(other);
  info_.swap(taken.info_);
  return *this;
}

FXRequest::~FXRequest() {
  // A request that was moved from holds no record.
  if (info_) ObjectPool<FXInfo>::Release(std::move(info_));
}

}  // namespace quillmoor
