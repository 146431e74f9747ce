#include "rooms/story/cg_play_effect.hpp"

#include "content/resources/builtin_resources_mgr.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/util/hierarchy_util.hpp"

namespace quillmoor {
namespace {

/// The first name need not be a root, since a room takes the scene's roots in. The others may be inactive.
Ref<Transform> FindFollowed(std::string_view path) {
  const std::size_t slash = path.find('/');
  const Ref<SceneObject> first = SceneObject::Find(path.substr(0, slash));
  if (!first) return nullptr;
  return first->GetTransform().Find(slash == path.npos ? std::string_view() : path.substr(slash + 1));
}

}  // namespace

ENGINE_TYPE(CGPlayEffect, TimelineAction) {
  type.Field("effectRes", &CGPlayEffect::effectRes)
      .Field("followPosition", &CGPlayEffect::followPosition)
      .Field("position", &CGPlayEffect::position)
      .Field("Rotation", &CGPlayEffect::Rotation)
      .Field("layer", &CGPlayEffect::layer);
}

void CGPlayEffect::Trigger() {
  const AssetRef<Object> resource = BuiltinResourcesMgr::LoadRes(Format("{0}/{1}/{1}", effectResPath, effectRes));
  const Ref<SceneObject> source = Cast<SceneObject>(Ref<Object>(resource));
  if (!source) return;

  effect_ = Instantiate(source);
  Transform& transform = effect_->GetTransform();
  if (followPosition.empty()) {
    transform.SetLocalPosition(position);
  } else {
    followTransform_ = FindFollowed(followPosition);
    if (!followTransform_) return Log::Error("Can not find follow position object: {0}", followPosition);
    transform.SetPosition(followTransform_->GetPosition());
  }
  transform.SetLocalEulerAngles(Rotation);
  CommonExtern::SetLayerIncludeChildren(*effect_, layer);
  effect_->SetActive(true);
}

void CGPlayEffect::UpdateTime(float time, float deltaTime) {
  if (effect_ && followTransform_) effect_->GetTransform().SetPosition(followTransform_->GetPosition());
}

void CGPlayEffect::End() {
  DestroyImmediate(std::exchange(effect_, nullptr));
  followTransform_ = nullptr;
}

}  // namespace quillmoor
