#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/ref.hpp"
#include "engine/core/types/type.hpp"

namespace engine {

/// Base of scene objects, components and assets. The engine owns them all; everyone else holds a `Ref`.
/// A destroyed object's memory is freed only between frames, so `this` stays valid for the whole of a call.
class Object : public Tracked {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// A component answers with the name of its scene object.
  virtual const std::string& GetName() const = 0;

  /// The description of the most derived class. Not for use in constructors.
  const TypeInfo& GetType() const { return type_ ? *type_ : ResolveType(); }

  /// Unique in the process and never reused.
  std::uint32_t GetInstanceId() const { return GetHandle().id; }
  bool IsDestroyed() const { return !GetHandle().Target(); }

  /// How many `AssetRef`s name this object.
  std::uint32_t GetHoldCount() const { return IsDestroyed() ? 0 : detail::slots[GetHandle().slot].holds; }

  /// Objects that have been made and not destroyed.
  static std::size_t LiveCount();
  /// Frees the memory of destroyed objects. The world does this between frames.
  static void FreeDestroyed();

 protected:
  Object();

  /// Runs whatever must happen before the end and then calls `Retire`. May be entered again from its own callbacks.
  virtual void Dismantle() { Retire(); }

  /// Kills every reference and queues the memory to be freed. Twice is harmless.
  void Retire();

 private:
  friend void DestroyImmediate(Ref<Object> object);
  friend class TypeInfo;

  const TypeInfo& ResolveType() const;

  mutable const TypeInfo* type_ = nullptr;
};

/// Destroys at the end of this frame. Like the other forms it ignores an empty or dead reference.
void Destroy(Ref<Object> object);
/// Destroys at the end of the first frame that is `delay` scaled seconds from now.
void Destroy(Ref<Object> object, float delay);
void DestroyImmediate(Ref<Object> object);

/// The object as a `T`, which is a class or an interface; null when it is none.
template <class T>
T* Cast(Object* object) {
  if constexpr (std::is_base_of_v<Object, T>) {
    // Walking the descriptions is several times quicker than the language's own test.
    static const TypeInfo* const type = TypeInfo::Find(typeid(T));
    if (type) return object && object->GetType().IsA(*type) ? static_cast<T*>(object) : nullptr;
  }
  return dynamic_cast<T*>(object);
}

template <class T>
const T* Cast(const Object* object) {
  return Cast<T>(const_cast<Object*>(object));
}

template <class T, class U>
Ref<T> Cast(const Ref<U>& object) {
  const Ref<Object> untyped(object.GetHandle());
  static_assert(std::is_base_of_v<Object, U> || !std::is_base_of_v<Tracked, U>, "Only engine objects can be cast");
  return Cast<T>(untyped.Get()) ? Ref<T>(object.GetHandle()) : nullptr;
}

template <class T>
template <class Interface>
Interface* Ref<T>::CrossCast(Tracked* target) {
  return dynamic_cast<Interface*>(static_cast<Object*>(target));
}

}  // namespace engine
