#pragma once

#include "content/resources/resource_manager.hpp"
#include "support/content.hpp"
#include "support/script_test.hpp"

namespace quillmoor {

/// A `ScriptTest` with the resource manager and the configuration loader. Give it content with `InstallPackage`.
class ResourceTest : public ScriptTest {
 protected:
  ResourceTest();

  /// Requests a resource and steps until it has answered.
  ResourcePtr Load(const std::string& name, ResourceType type);
  /// Steps until the package's configuration bundle has been read.
  void LoadConfiguration();

  Ref<ResourceManager> resources;
};

}  // namespace quillmoor
