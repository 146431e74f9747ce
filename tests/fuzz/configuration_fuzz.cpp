#include <cstdint>
#include <cstdlib>

#include "content/config/config_holder.hpp"
#include "content/config/csv_parser.hpp"
#include "content/resources/resource_manager_base.hpp"
#include "framework/app_data.hpp"

namespace {

using namespace quillmoor;

/// Anything may be refused, but only as a DataError.
template <class Document>
void TryReading(std::string_view yaml) {
  try {
    ResourceManagerBase::LoadYml<Document>(yaml);
  } catch (const DataError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  CSVParser::ParseInJson(input);
  TryReading<AssetBundleManifestEx>(input);
  TryReading<ConfigHolder>(input);
  TryReading<ConfigHolder>("fileInfos:\n- content: \"" + input + "\"");

  // Whatever the start-up file holds, start-up gets a record, at worst the defaults.
  const auto appData = AppData::Parse(input, true);
  if (!appData || (appData->channel.empty() && input.find("channel") == input.npos)) std::abort();

  // Whatever a file holds comes out of the bundle unchanged.
  const ConfigHolder packed{{{"file", ConfigFileType::Txt, input}}};
  if (ResourceManagerBase::LoadYml<ConfigHolder>(packed.ToYaml())->fileInfos.at(0).content != input) std::abort();
  return 0;
}
