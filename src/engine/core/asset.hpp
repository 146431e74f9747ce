#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

namespace detail {

/// Counts one reference to the handle's target, if that is alive.
inline void Hold(Handle handle) {
  if (handle.Target()) ++slots[handle.slot].holds;
}

inline void Release(Handle handle) {
  if (handle.Target()) --slots[handle.slot].holds;
}

}  // namespace detail

/// A reference to an asset, a template or a template's component. It reads like a `Ref` but is counted: the sweep of
/// unused assets spares what is held. The target can still be destroyed, by `Destroy` or with its bundle.
/// Instantiating shares the target of such a field, where a plain `Ref` into the template is redirected to the copy.
template <class T>
class AssetRef : public Ref<T> {
 public:
  AssetRef() = default;
  AssetRef(std::nullptr_t) {}
  explicit AssetRef(Handle handle) : Ref<T>(handle) { detail::Hold(handle); }
  AssetRef(const AssetRef& other) : AssetRef(other.GetHandle()) {}
  AssetRef(AssetRef&& other) noexcept : Ref<T>(std::exchange<Ref<T>>(other, nullptr)) {}

  template <class U, class = detail::IfConvertible<U, T>>
  AssetRef(U* target) : AssetRef(Ref<T>(target).GetHandle()) {}
  template <class U, class = detail::IfConvertible<U, T>>
  AssetRef(U& target) : AssetRef(Ref<T>(target).GetHandle()) {}
  template <class U, class = detail::IfConvertible<U, T>>
  AssetRef(const Ref<U>& other) : AssetRef(other.GetHandle()) {}

  AssetRef& operator=(AssetRef other) noexcept {
    std::swap<Ref<T>>(*this, other);
    return *this;
  }

  ~AssetRef() { detail::Release(this->GetHandle()); }
};

/// Base of the shared things that live outside scenes: textures, meshes, materials, clips, texts.
class Asset : public Object {
 public:
  ~Asset() override;

  const std::string& GetName() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Every living asset, in no stated order.
  static std::vector<Ref<Asset>> All();

 protected:
  Asset();

  /// Called once when the asset is destroyed, while references to it still work. Frees what must not wait for the
  /// destructor, which runs between frames.
  virtual void Destroyed() {}

 private:
  void Dismantle() final;

  std::string name_;
  std::size_t index_;  ///< Place in the list of assets.
  bool dismantling_ = false;
};

/// Makes an asset at run time. It lives until it is destroyed, or until a sweep finds that nothing holds it.
template <class T, class... Args>
AssetRef<T> MakeAsset(Args&&... args) {
  return AssetRef<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine

template <class T>
struct std::hash<engine::AssetRef<T>> : std::hash<engine::Ref<T>> {};
