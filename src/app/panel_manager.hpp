#pragma once

#include <memory>
#include <string>

#include "content/resources/resource.hpp"
#include "engine/script/script_function.hpp"
#include "framework/registry/base.hpp"

namespace quillmoor {

/// Makes the scripts' screens: a UI resource with a `LuaBehaviour` that answers to a script module.
class PanelManager : public View {
 public:
  /// `name` is the module; the object keeps its own name. `func`, if given, gets the object, and is not called for a
  /// resource that cannot be loaded. A global panel's resource outlives the clearing of the scene.
  ResourcePtr CreatePanel(const std::string& name, const std::string& resName, bool isGlobal, ScriptFunction func);
  /// Loads without making the panel. `func`, if given, gets the resource.
  ResourcePtr PreloadPanel(const std::string& resName, ScriptFunction func);
  /// Makes a panel, at the end of the frame, from the template `name` of a bundle that then belongs to it.
  Task<> StartCreatePanel(std::string name, std::shared_ptr<Bundle> bundle, ScriptFunction func);

  /// Scripts still call this, but resources no longer come this way.
  void OnRequestResource(const std::string& type, std::shared_ptr<Bundle> bundle, const std::string& text) {}
};

}  // namespace quillmoor
