#include "update/assets_list.hpp"

#include "engine/core/log.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {
namespace {

constexpr int kTimeoutSeconds = 60;

/// Throws FormatError.
AssetsList::AssetInfo ParseLine(std::string_view line) {
  const std::vector<std::string_view> fields = Split(line, '|');
  if (fields.size() < 3) throw FormatError("The line has fewer than three fields");
  if (!AssetsList::IsSafeName(fields[0])) throw FormatError("The name is not that of a file inside the content folder");

  std::string_view checksum = fields[2];
  while (checksum.ends_with('\r')) checksum.remove_suffix(1);
  return {std::string(fields[0]), Parse<std::int64_t>(fields[1]), std::string(checksum)};
}

}  // namespace

bool AssetsList::IsSafeName(std::string_view name) {
  return !name.empty() && !name.starts_with('/') && !name.starts_with('\\') && name.find('\0') == name.npos &&
         !HasParentPart(name);
}

AssetsList::AssetsList(std::string_view root, std::string_view fileName)
    : AsyncFile(PathHelper::CombinePath(root, fileName), true, kTimeoutSeconds), fileName_(fileName) {}

const AssetsList::AssetInfo* AssetsList::Find(const std::string& name) const {
  const auto place = places_.find(name);
  return place == places_.end() ? nullptr : &assets_[place->second];
}

void AssetsList::Set(AssetInfo info) {
  const auto [place, isNew] = places_.try_emplace(info.fname, assets_.size());
  if (isNew) assets_.emplace_back();
  assets_[place->second] = std::move(info);
}

void AssetsList::Read(std::string_view text) {
  for (const std::string_view line : Split(WithoutByteOrderMark(text), '\n')) {
    try {
      if (!line.empty()) Set(ParseLine(line));
    } catch (const FormatError& error) {
      Log::Error("filelist data error with \nline: {0}  \nerror:{1}", line, error);
    }
  }
}

std::string AssetsList::ToString() const {
  std::string text;
  for (const AssetInfo& info : assets_) AppendFormat(text, "{0}|{1}|{2}\n", {info.fname, info.len, info.checksum});
  return text;
}

void AssetsList::SaveToLocal() const { SaveAsLocal(fileName_, ToString()); }

}  // namespace quillmoor
