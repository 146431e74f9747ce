/*
 * Keeps one settings tree for the whole program and a list of start-up steps, both held in
 * function statics behind static methods. Load replaces the tree, so an Override or Set made
 * before it is lost. The getters walk the tree anew on each call, while Apply runs the registered
 * steps, which therefore see the tree as it is at that moment.
 */
#include "engine/host/settings.hpp"

#include <map>

#include "engine/io/file.hpp"
#include "engine/io/yaml.hpp"

namespace engine {
namespace {

DataNode& Root() {
  static DataNode root;
  return root;
}

// Built on first use, so a SettingsStep constructed during static initialisation finds it ready.
// Steps of equal order run in the order they were added.
auto& Steps() {
  static std::multimap<int, void (*)()> steps;
  return steps;
}

const DataNode& GetIn(const DataNode& map, std::string_view key) {
  const size_t dot = key.find('.');
  // A missing part gives a none node, in which the next lookup again finds none, so the walk needs
  // no checks.
  return dot == key.npos ? map[key] : GetIn(map[key.substr(0, dot)], key.substr(dot + 1));
}

void SetIn(DataNode& map, std::string_view key, DataNode value) {
  const size_t dot = key.find('.');
  const std::string head(key.substr(0, dot));
  if (dot == key.npos) {
    map.Set(head, std::move(value));
    return;
  }
  DataNode* inner = map.Find(head);
  // Set returns the stored member, so the recursion writes into the tree itself. On an empty tree
  // "a.b" first makes the map "a", then "b" in it; where "a" already holds a text, Set throws.
  SetIn(inner ? *inner : map.Set(head, DataNode::Map()), key.substr(dot + 1), std::move(value));
}

}  // namespace

void Settings::Load(const std::filesystem::path& file) { Load(ParseYaml(ReadFile(file), file)); }

void Settings::Load(DataNode root) {
  if (!root.IsNone() && !root.IsMap()) root.Fail("the settings must be a map");
  Root() = std::move(root);
}

void Settings::Override(std::string_view assignment) {
  // Only the first '=' splits: "a=b=c" sets "a" to "b=c".
  const size_t equals = assignment.find('=');
  if (equals == 0 || equals == assignment.npos) throw DataError("a setting is overridden as KEY=VALUE");

  const std::string key(assignment.substr(0, equals));
  const std::string_view text = assignment.substr(equals + 1);
  const bool structured = text.starts_with('[') || text.starts_with('{');
  DataNode value = structured ? ParseYaml(text, "--set " + key) : DataNode::Scalar(std::string(text));
  // A typed getter that later refuses the value then names the override as its place.
  value.SetPlace(std::make_shared<const std::string>("--set " + key), 1);
  Set(key, std::move(value));
}

void Settings::Set(std::string_view key, DataNode value) { SetIn(Root(), key, std::move(value)); }

void Settings::Set(std::string_view key, std::string text) { Set(key, DataNode::Scalar(std::move(text))); }

const DataNode& Settings::Get(std::string_view key) { return GetIn(Root(), key); }

std::string Settings::GetText(std::string_view key, std::string_view fallback) {
  return Has(key) ? Get(key).AsText() : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) { return Has(key) ? Get(key).AsInt() : fallback; }

float Settings::GetFloat(std::string_view key, float fallback) { return Has(key) ? Get(key).AsFloat() : fallback; }

bool Settings::GetBool(std::string_view key, bool fallback) { return Has(key) ? Get(key).AsBool() : fallback; }

std::vector<std::string> Settings::GetTexts(std::string_view key) {
  const DataNode& node = Get(key);
  return node.IsScalar() ? std::vector{node.AsText()} : node.AsTexts();
}

void Settings::Apply() {
  for (const auto& [order, step] : Steps()) step();
}

SettingsStep::SettingsStep(void (*step)(), int order) { Steps().emplace(order, step); }

}  // namespace engine
