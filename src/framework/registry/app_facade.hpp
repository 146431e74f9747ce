#pragma once

#include "framework/registry/facade.hpp"
#include "framework/registry/manager_name.hpp"

namespace quillmoor {

/// The program's facade. Each run of the first scene makes a new one.
class AppFacade : public Facade {
 public:
  /// Adds a facade to the object and makes it the `Instance`.
  static Ref<AppFacade> Initialize(SceneObject& object);

  /// The manager of that name; none also when there is no facade.
  static Value FindManager(std::string_view typeName) { return Instance ? Instance->GetManager(typeName) : Value(); }
  template <class T>
  static Ref<T> FindManager(std::string_view typeName) {
    return FindManager(typeName).As<Ref<T>>();
  }

  /// Runs the start-up command, once.
  void StartUp();

  static inline Ref<AppFacade> Instance;

 protected:
  void InitFramework() override;
};

/// The component of the first scene that sets the program going.
class Main : public Component {
 public:
  void FirstTick() override;
};

}  // namespace quillmoor
