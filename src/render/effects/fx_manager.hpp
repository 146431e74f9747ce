#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/delegate.hpp"
#include "foundation/util/singleton.hpp"
#include "render/effects/fx_info.hpp"

namespace quillmoor {

class ResourceManager;

/// Plays every visual effect of the game: loads the template by name, makes an instance, lists it with its owner and
/// keeps it on its root. An effect is never a child of its root; it is moved there after every frame.
class FXManager : public Singleton<FXManager> {
 public:
  /// Gets the instance. It is not called when effects are off, the name is empty or the template is missing.
  using Callback = Delegate<void(Ref<SceneObject>)>;

  static constexpr int DEFAULT_POOL_SIZE = 10;

  FXManager();

  FXRequest ClaimFXInfo() const { return {}; }

  /// A template that was loaded before answers before this returns; any other, frames later.
  void Play(FXRequest fxInfo, Callback callback = {});
  /// The instance becomes a child of `attachRoot` instead of the room's scene root.
  void Play(FXRequest fxInfo, Ref<Transform> attachRoot, Callback callback);

  /// Despawns or destroys the instance. Ignores one that is gone.
  void Stop(Ref<SceneObject> fxInstance);

  /// None for an instance that no longer follows anything.
  Ref<FXInfo> GetFxPlayFXInfo(Ref<SceneObject> fxInstance) const;

  /// The follow step. The game manager runs it after every frame, ahead of the camera's.
  void Update();

 private:
  /// A request that waits for its template.
  struct PendingPlay {
    std::uint64_t ticket;
    Ref<ResourceManager> loader;
    FXRequest info;
    Ref<ResourceOwner> owner;
    Ref<Transform> attachRoot;
    Callback callback;
  };

  struct FXPlayContext {
    bool IsValid() const { return instance && info->root; }

    Ref<SceneObject> instance;
    FXRequest info;
  };

  struct OwnedFX {
    Ref<SceneObject> instance;
    Ref<ResourceOwner> owner;
  };

  void OnTemplateLoaded(std::uint64_t ticket, Ref<SceneObject> source);
  Ref<SceneObject> MakeInstance(SceneObject& source);
  void SetupFX(SceneObject& instance, FXRequest info, Ref<Transform> attachRoot);
  bool IsOwnedBy(Ref<SceneObject> instance, Ref<ResourceOwner> owner) const;
  /// Ends the instance's following and takes it off its owner's list.
  void Forget(Ref<SceneObject> instance);

  std::vector<PendingPlay> pending_;
  std::vector<FXPlayContext> fxPlayContexts_;
  std::vector<OwnedFX> owned_;  ///< Outlasts the following, so that stopping can always tell the owner.
  std::uint64_t lastTicket_ = 0;
};

}  // namespace quillmoor
