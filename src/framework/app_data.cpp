/*
 * Turns the YAML start-up file into an `AppData` record and back. `Load` runs a task on its owner
 * that waits for the file frame by frame, then sends the text through `Parse` to the callback.
 * `ReadRecord` and `SaveToFile` must agree on the keys.
 */
#include "framework/app_data.hpp"

#include "engine/core/log.hpp"
#include "engine/host/folders.hpp"
#include "engine/io/url_loader.hpp"
#include "engine/io/yaml.hpp"
#include "engine/scene/component.hpp"
#include "foundation/files/path_helper.hpp"

namespace quillmoor {
namespace {

// Keeps an absent key apart from one that holds an empty text.
std::optional<std::string> OptionalText(const DataNode& node) {
  return node.IsNone() ? std::nullopt : std::optional(node.AsText());
}

std::shared_ptr<AppData> ReadRecord(const DataNode& root) {
  if (root.IsNone()) return nullptr;
  // A key that is newly written by `SaveToFile` must be added here too, or `Parse` rejects the
  // whole file.
  root.AllowOnly({"channel", "sdk", "gm", "lang", "plugins"});

  auto data = std::make_shared<AppData>();
  data->channel = OptionalText(root["channel"]).value_or(data->channel);
  data->sdk = OptionalText(root["sdk"]).value_or(data->sdk);
  data->gm = OptionalText(root["gm"]);
  data->lang = OptionalText(root["lang"]);
  if (!root["plugins"].IsNone()) data->plugins = root["plugins"].AsTexts();
  return data;
}

Task<> ReadStartUpFile(Delegate<void(std::shared_ptr<AppData>)> callback) {
  UrlLoader request(PathHelper::FormatPathHeader(PathHelper::CombinePath(Folders::Package(), AppData::FILE_NAME)));
  while (!request.IsDone()) co_await NextFrame();
  // A failed read becomes an empty text, and `nullable` turns that into the defaults, so the
  // callback gets no null.
  callback(AppData::Parse(request.Error().empty() ? request.Text() : "", true));
}

}  // namespace

void AppData::Load(Component& owner, Delegate<void(std::shared_ptr<AppData>)> callback) {
  owner.StartTask(ReadStartUpFile(std::move(callback)));
}

std::shared_ptr<AppData> AppData::Parse(std::string_view txt, bool nullable) {
  try {
    // An empty document gives null without throwing, so it skips the warning and reaches the same
    // fallback.
    if (auto data = ReadRecord(ParseYaml(txt, FILE_NAME))) return data;
  } catch (const DataError& error) {
    Log::Warning("Parse {0} err: {1}", FILE_NAME, error);
  }
  return nullable ? std::make_shared<AppData>() : nullptr;
}

void AppData::SaveToFile(const std::string& path) const {
  DataNode root;
  // Quoting keeps a value such as `001` or `true` a string under YAML's rules.
  root.Set("channel", DataNode::Quoted(channel));
  root.Set("sdk", DataNode::Quoted(sdk));
  if (gm) root.Set("gm", DataNode::Quoted(*gm));
  if (lang) root.Set("lang", DataNode::Quoted(*lang));
  // A present but empty list is still written, so it reads back as empty rather than unset.
  if (plugins) {
    DataNode& list = root.Set("plugins", DataNode::List());
    for (const std::string& plugin : *plugins) list.Append(DataNode::Quoted(plugin));
  }
  ReplaceFile(path, PrintYaml(root));
}

}  // namespace quillmoor
