#pragma once

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Hands AI templates to the AI manager of its object, and reports when they are in place. It waits for one load at a
/// time: a second one replaces the first one's callback.
class ExternalAILoader : public Component {
 public:
  /// The bits of `LoadSpecifiedAI`'s type.
  static constexpr int kLobbyAI = 1;
  static constexpr int kDialogAI = 2;

  /// The exclusive AI and the two lists of cooperating ones.
  void Load(Delegate<void()> onCompleted);
  void LoadSpecifiedAI(int type, Delegate<void()> onCompleted);
  void LoadMultiCoopAI(const std::vector<AssetRef<SceneObject>>& templates, Delegate<void()> onCompleted);
  /// One of the AIs of `Load` is in place.
  void OnCompleted();

  void FirstTick() override;

  AssetRef<SceneObject> exclusiveAIProvider;
  AssetRef<SceneObject> lobbyAIProvider;
  AssetRef<SceneObject> dialogAIProvider;
  std::vector<AssetRef<SceneObject>> cooperatedAIProviders;
  std::vector<AssetRef<SceneObject>> cooperatedAIRandomStateProviders;
  bool autoLoad = true;

 private:
  void Complete();

  Delegate<void()> onCompleted_;
  int callbackCounter_ = 0;
};

}  // namespace quillmoor
