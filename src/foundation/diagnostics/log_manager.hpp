#pragma once

#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"
#include "foundation/util/singleton.hpp"

namespace engine {
class SceneObject;
}

namespace quillmoor {

/// Switches the logger on, shows and hides the in-game log viewer, and reports low memory.
class LogManager : public Singleton<LogManager> {
 public:
  /// The viewer's template among the built-in resources. A package without one gets a viewer with default settings.
  static constexpr char kViewerPath[] = "Prefabs/LogViewer";

  /// Sets the filter. LogLevel::Log, which lets everything through, also shows the viewer.
  void EnableDebugLog(LogLevel level);

  /// The first call makes the viewer, even to hide it. It then lasts across scene loads.
  void EnableLogViewer(bool enable);
  /// Shows the viewer; unfolded, unless the user has had it on screen before.
  void OpenLogViewer();

  void LogOnLowMemory();

 private:
  friend Singleton;
  LogManager();

  void CreateViewer();

  Ref<SceneObject> viewer_;
};

}  // namespace quillmoor
