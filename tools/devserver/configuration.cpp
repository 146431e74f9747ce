/*
 * Loads the server's JSON files and turns them into its protocol descriptions and waves. Parsing
 * and interpreting share one error handler, so a mistake in syntax or in meaning is reported with
 * the file's path.
 */
#include "devserver/configuration.hpp"

#include "engine/core/format.hpp"
#include "engine/core/json.hpp"
#include "engine/io/file.hpp"

namespace quillmoor::devserver {
namespace {

template <class Interpret>
auto LoadJson(const std::filesystem::path& path, Interpret interpret) {
  // Stays outside the try, so a failed read keeps its own error.
  const std::string text = ReadFile(path);
  try {
    // `std::invoke` takes member functions and lambdas alike.
    return std::invoke(interpret, ParseJson(text));
  } catch (const std::exception& error) {
    throw IoError(Format("{0}: {1}", path, error));
  }
}

}  // namespace

ProtoSet LoadProtos(const std::filesystem::path& configFolder) {
  const std::filesystem::path folder = configFolder / "proto";
  return ProtoSet::Parse(LoadJson(folder / "clientProtos.json", &Value::AsObject),
                         LoadJson(folder / "serverProtos.json", &Value::AsObject),
                         LoadJson(folder / "dictionary.json", &Value::AsArray));
}

Waves LoadWaves(const std::filesystem::path& configFolder) {
  return LoadJson(configFolder / "server" / "waves.json", [](const Value& document) { return Waves(document); });
}

}  // namespace quillmoor::devserver
