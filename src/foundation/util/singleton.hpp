#pragma once

namespace quillmoor {

/// The one instance of a plain class, made on first use. Derive from it, or call Singleton<T>::Instance().
template <class T>
class Singleton {
 public:
  /// Never destroyed, so objects that die while the process exits can still reach it.
  static T& Instance() {
    static T* const instance = new T;
    return *instance;
  }
};

}  // namespace quillmoor
