/*
 * Builds the channel map from the package settings on the first call; later calls return the same
 * map, including any changes made to it.
 */
#include "foundation/settings/const.hpp"

#include "engine/host/settings.hpp"

namespace quillmoor {

std::map<std::string, std::string>& Const::iosChannelsToAppIDs() {
  static std::map<std::string, std::string> appIDs = [] {
    std::map<std::string, std::string> fromPackage;
    for (const DataNode& entry : Settings::Get("store.iosAppIDs").Members()) fromPackage[entry.Key()] = entry.AsText();
    return fromPackage;
  }();
  return appIDs;
}

}  // namespace quillmoor
