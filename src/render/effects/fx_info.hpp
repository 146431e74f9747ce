#pragma once

#include <memory>
#include <string>

#include "foundation/vocabulary/effect_records.hpp"

namespace quillmoor {

class ResourceOwner;

/// What to play, where, and how it follows. Records are pooled: see `FXRequest`.
class FXInfo : public Tracked {
 public:
  enum class FollowMode { None, Awalys, Once };

  FXInfo() = default;

  bool IsValid() const { return !name.empty(); }

  /// Whose effect list the instance goes on: the first owner on or below the root, or else the nearest above it.
  Ref<ResourceOwner> GetOwner() const;

  /// Places the instance as the modes say. False when there was nothing left to do.
  bool Update(Transform& target);

  /// Leaves the effect where it is. Does nothing once the request has gone back to the pool.
  static void StopFollowing(Ref<FXInfo> info);

  /// Restores the defaults, and kills every `Ref` to this use of the record.
  void OnEnterPool();

  std::string name;
  Ref<Transform> root;  ///< None places the effect once, in the world.
  Vector3 position;     ///< With a root, an offset along the effect's own axes.
  Vector3 rotation;     ///< Euler degrees; with a root, an offset in the effect's own space.
  Vector3 scale = Vector3::one;
  FollowMode posMode = FollowMode::Awalys;
  FollowMode rotMode = FollowMode::Awalys;
  bool posFollowed = false;
  bool rotFollowed = false;
};

ENGINE_ENUM(FXInfo::FollowMode, None, Awalys, Once)

/// The one owner of a pooled `FXInfo`, which goes back to the pool with it.
///
///     FXRequest request = fx.ExportFXInfo(GetObject(), false);
///     request->scale = size;
///     sign_ = request.Keep();
///     FXManager::Instance().Play(std::move(request));
class FXRequest {
 public:
  /// Claims a record with the default values.
  FXRequest();
  FXRequest(FXRequest&&) noexcept = default;
  FXRequest& operator=(FXRequest&& other) noexcept;
  ~FXRequest();

  FXInfo& operator*() const { return *info_; }
  FXInfo* operator->() const { return info_.get(); }

  /// For steering the effect after it has been handed in. The reference dies when the following ends.
  Ref<FXInfo> Keep() const { return info_.get(); }

 private:
  std::shared_ptr<FXInfo> info_;
};

}  // namespace quillmoor
