/*
 * Holds the entries of one profile in memory and mirrors them to preferences.yaml. Access goes
 * through Store, which loads the file when the profile folder differs from the one it last saw, so
 * the profile can be set late or switched. Writes change the map first and then rewrite the whole
 * file; with no profile folder the map alone serves.
 */
#include "engine/host/preferences.hpp"

#include <map>
#include <optional>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/host/folders.hpp"
#include "engine/io/file.hpp"
#include "engine/io/yaml.hpp"

namespace engine {
namespace {

using Entry = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Entry, std::less<>>;

std::string FilePath() { return Folders::Profile().empty() ? "" : Folders::Profile() + "/preferences.yaml"; }

Entries ReadEntries(const std::string& path) {
  Entries entries;
  // Damage ends the reading but keeps what was read before it: a bad float still leaves the
  // integers.
  try {
    const DataNode file = ParseYaml(TryReadFile(path).value_or(""), path);
    file.AllowOnly({"integers", "floats", "texts"});
    for (const DataNode& entry : file["integers"].Members()) entries[entry.Key()] = entry.AsInt();
    for (const DataNode& entry : file["floats"].Members()) entries[entry.Key()] = entry.AsFloat();
    for (const DataNode& entry : file["texts"].Members()) entries[entry.Key()] = entry.AsText();
  } catch (const DataError& error) {
    Log::Warning("The stored preferences are damaged: {0}", std::string(error.what()));
  }
  return entries;
}

/// The entries of the current profile.
Entries& Store() {
  static Entries entries;
  static std::string profile;
  if (profile != Folders::Profile()) {
    profile = Folders::Profile();
    entries = ReadEntries(FilePath());
  }
  return entries;
}

void Save() {
  if (FilePath().empty()) return;

  // The file has a map for each kind, so that reading knows the kind without judging the value:
  // the text "5" comes back as a text.
  DataNode integers = DataNode::Map(), floats = DataNode::Map(), texts = DataNode::Map();
  for (const auto& [key, entry] : Store()) {
    if (const auto* value = std::get_if<int>(&entry)) integers.Set(key, DataNode::Number(*value));
    if (const auto* value = std::get_if<float>(&entry)) floats.Set(key, DataNode::Number(*value));
    if (const auto* value = std::get_if<std::string>(&entry)) texts.Set(key, DataNode::Scalar(*value));
  }
  DataNode file;
  file.Set("integers", std::move(integers));
  file.Set("floats", std::move(floats));
  file.Set("texts", std::move(texts));
  try {
    ReplaceFile(FilePath(), PrintYaml(file));
  } catch (const IoError& error) {
    // The new value stays in memory although it did not reach the file.
    Log::Error("The preferences were not stored: {0}", std::string(error.what()));
  }
}

template <class T>
T Get(std::string_view key, T fallback) {
  const auto found = Store().find(key);
  // An entry of another kind gives null here, and so reads like a missing key.
  const T* value = found == Store().end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

void Set(std::string_view key, const Entry& value) {
  const auto [entry, added] = Store().try_emplace(std::string(key), value);
  // Equality covers the kind too, so replacing the integer 1 by the float 1 is stored, while an
  // unchanged value costs no write.
  if (!added && entry->second == value) return;
  entry->second = value;
  Save();
}

}  // namespace

bool Preferences::HasKey(std::string_view key) { return Store().contains(key); }

int Preferences::GetInt(std::string_view key, int fallback) { return Get(key, fallback); }

float Preferences::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  return Get(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
  if (Store().erase(std::string(key)) > 0) Save();
}

void Preferences::Reload() { Store() = ReadEntries(FilePath()); }

}  // namespace engine
