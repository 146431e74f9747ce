#pragma once

#include <string>

#include "engine/core/value.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {

/// Unscrambles the configuration bundle once at start-up and then answers for its files by name. The files belong to
/// the process, so they outlive a restart. Every request calls back before it returns.
class ConfigLoader : public Component {
 public:
  using TextCallback = Delegate<void(const std::string&)>;

  /// Throws when start-up has not made the component, or a restart has destroyed it.
  static ConfigLoader& Instance();

  /// Loads the bundle and turns each CSV file into a Lua table. A file that fails is logged and passed over.
  static void Init(Delegate<void()> loaded);

  /// Empty for a file that is not there.
  static std::string GetConfigFileContent(const std::string& fileName);
  static ScriptTable GetConfigCSVLuaTable(const std::string& fileName);

  void LoadTxtFile(const std::string& fileName, const TextCallback& loaded);
  void LoadCSVFile(const std::string& fileName, const TextCallback& loaded) { LoadTxtFile(fileName, loaded); }
  void LoadCSVFileInLua(const std::string& fileName, const Delegate<void(ScriptTable)>& loaded);

  // These parse anew at each call. A failure is logged and calls nobody; an error of the callback is logged alike.
  void LoadJsonFile(const std::string& fileName, const Delegate<void(JsonObjectPtr)>& loaded);
  void LoadJsonFile(const std::string& fileName, const Delegate<void(JsonArrayPtr)>& loaded);
  void LoadCSVFileInJson(const std::string& fileName, const Delegate<void(JsonArrayPtr)>& loaded);

  /// Makes this text the one that all labels are localised from.
  static void LoadLocalization(std::string data);

  /// For development: reads a loose file from the "Config" content folder. A failure gives the empty text.
  void GetConfigFileText(const std::string& configName, const std::string& extention, TextCallback func);
  /// The same at once, from the designers' folder beside the application.
  static std::string DirectlyLoadConfigTextSync(const std::string& configName, const std::string& extention);

  void Created() override;

 private:
  static inline Ref<ConfigLoader> instance_;
};

}  // namespace quillmoor
