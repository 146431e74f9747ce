#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/core/ref.hpp"
#include "foundation/vocabulary/dialogue_args.hpp"

namespace quillmoor {

class Dialogue3DHandler;
class UIFollowTarget;

/// The HUD's speech bubbles. A character gets one when it first speaks and keeps it until its UI is released.
class UIDialogue3DHandler : public Tracked {
 public:
  /// It listens to the bubble events between these two. The caller keeps the template alive.
  void Init(Ref<SceneObject> bubbleTemplate);
  void Uninit();

  void ShowDialogue3D(SceneObject& go, Ref<Transform> target, std::span<const std::string> texts, bool isRichText);

 private:
  struct Dialogue3DInfo {
    void OnEnterPool() { *this = {}; }

    Ref<SceneObject> instance;
    Ref<UIFollowTarget> followTarget;
    Ref<Dialogue3DHandler> handler;
  };

  void OnOpenDialogue3D(const OpenDialogueEventArgs& args);
  void OnCloseDialogue3D(Ref<SceneObject> go);
  void OnDestroyDialogue3D(Ref<SceneObject> go);
  std::shared_ptr<Dialogue3DInfo> CreateBubble(Ref<Transform> target) const;

  Ref<SceneObject> prefab_;
  std::unordered_map<Ref<SceneObject>, std::shared_ptr<Dialogue3DInfo>> container_;
};

}  // namespace quillmoor
