/*
 * Takes the game's version from a configuration table, and the device id and one service setting
 * from the host.
 */
#include "foundation/settings/game_config.hpp"

#include "content/config/config_loader.hpp"
#include "engine/host/device.hpp"
#include "engine/host/settings.hpp"
#include "foundation/util/data_access.hpp"

namespace quillmoor {

void GameConfig::Load(Delegate<void()> loaded) {
  // `loaded` runs last, so it can already read the new gameVersion. An empty table throws before
  // that, and `loaded` is not called.
  const auto onTable = [loaded = std::move(loaded)](const JsonArrayPtr& rows) {
    ReadVersionTable(*rows);
    if (loaded) loaded();
  };
  ConfigLoader::Instance().LoadCSVFileInJson("gameVersion", onTable);
}

void GameConfig::ReadVersionTable(const JsonArray& rows) {
  if (rows.empty()) throw std::out_of_range("The table gameVersion has no rows");
  ReadConfig(rows.front().As<const JsonObject&>());
}

void GameConfig::ReadConfig(const JsonObject& cfg) {
  gameVersion.main = CommonExtern::GetString(cfg, "main");
  gameVersion.full = CommonExtern::GetString(cfg, "full");
}

std::string GameConfig::deviceID() { return Device::Id(); }

std::string& GameConfig::internalGMUrl() {
  // Read from the settings once; a value assigned through the returned reference stays for later
  // callers.
  static std::string url = Settings::GetText("update.internalGMUrl");
  return url;
}

}  // namespace quillmoor
