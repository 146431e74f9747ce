#include "support/resource_test.hpp"

#include "content/config/config_loader.hpp"
#include "foundation/settings/const.hpp"

namespace quillmoor {

ResourceTest::ResourceTest() : resources(facade->AddManager<ResourceManager>(ManagerName::Resource)) {
  // The choice of manifest is a process-wide setting that a test may turn on, and the package of every test has both.
  Const::UseAssetBundleManifestEx = false;
  facade->AddManager<ConfigLoader>(ManagerName::ConfigLoader);
}

ResourcePtr ResourceTest::Load(const std::string& name, ResourceType type) {
  const ResourcePtr resource = resources->LoadResource(name, type, nullptr);
  EXPECT_TRUE(StepUntil([&] { return resource->loadingCompleted(); })) << name << " never answered";
  return resource;
}

void ResourceTest::LoadConfiguration() {
  const auto loaded = std::make_shared<bool>();
  ConfigLoader::Init([loaded] { *loaded = true; });
  EXPECT_TRUE(StepUntil([&] { return *loaded; })) << "the configuration never arrived";
}

}  // namespace quillmoor
