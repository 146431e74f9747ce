/*
 * Converts bundles between memory and their zip archive, and answers questions about packed
 * assets. Encode writes each non-empty byte block as an entry, then an index with one row per
 * asset. Decode checks the archive's end, reads the index, and goes through its rows, fetching
 * bytes by path. EncodeAsset and DecodeAsset must agree on the layout of a row.
 */
#include "engine/assets/bundle_file.hpp"

#include <set>

#include "engine/core/types/type.hpp"
#include "engine/io/zip.hpp"

namespace engine {
namespace {

// Decode refuses other numbers, so a change to the index layout needs a new one here, after which
// existing bundles no longer open.
constexpr int kFormatVersion = 2;
// The limit is 1,073,741,824 bytes for the index and all asset entries of one bundle together.
constexpr uint64_t kLargestUnpackedSize = uint64_t{1} << 30;
constexpr char kIndexEntry[] = "index";

DataNode EncodeAsset(const PackedAsset& asset) {
  DataNode references = DataNode::Map();
  for (const auto& [key, address] : asset.references) {
    references.Set(key, DataNode::List({DataNode::Scalar(address.bundle), DataNode::Scalar(address.path)}));
  }
  DataNode row;
  row.Set("path", DataNode::Scalar(asset.path));
  row.Set("name", DataNode::Scalar(asset.name));
  row.Set("type", DataNode::Scalar(asset.type));
  row.Set("size", DataNode::Scalar(std::to_string(asset.bytes.size())));
  row.Set("references", std::move(references));
  // An asset that came from a file has its text only in `encodedData`, which is written back
  // unchanged; one built in memory is encoded from `data`.
  row.Set("data", DataNode::Scalar(asset.encodedData.empty() ? asset.data.Encode() : asset.encodedData));
  return row;
}

PackedAsset DecodeAsset(DataNode& row, std::string_view bundleName) {
  PackedAsset asset{row.Require("path").AsText(), row.Require("name").AsText(), row.Require("type").AsText()};
  for (const DataNode& reference : row["references"].Members()) {
    const std::vector<std::string> address = reference.AsTexts();
    if (address.size() != 2) reference.Fail("a reference is damaged");
    // References within a bundle carry an empty bundle name, so finding its own name here means
    // bad data.
    if (address[0] == bundleName) reference.Fail("the bundle depends on itself");
    asset.references[reference.Key()] = {address[0], address[1]};
  }
  asset.encodedData = row.Require("data").AsText();
  return asset;
}

/// The zip library forgives a cut in the archive's last record, which in a bundle has no comment after it.
bool IsWhole(std::string_view archive) {
  constexpr size_t kEndRecordSize = 22;
  // The four signature bytes must stand exactly 22 bytes before the end: in an archive of 1000
  // bytes, at offset 978.
  return archive.size() >= kEndRecordSize && archive.substr(archive.size() - kEndRecordSize).starts_with("PK\5\6");
}

/// Reads entries while they stay within one budget, since a small archive can unpack to any size.
class EntryReader {
 public:
  explicit EntryReader(std::string archive) : zip_(ZipReader::FromBytes(std::move(archive))) {}

  std::string Read(const std::string& name) {
    const ZipEntry* entry = zip_.Find(name);
    if (!entry) throw DataError("the bundle lacks the entry " + name);
    // Comparing before subtracting keeps the unsigned budget from wrapping round to a huge value.
    if (entry->size > budget_) throw DataError("the bundle is too large");
    budget_ -= entry->size;
    return zip_.Read(*entry);
  }

 private:
  ZipReader zip_;
  uint64_t budget_ = kLargestUnpackedSize;
};

}  // namespace

bool PackedAsset::IsA(const TypeInfo& wanted) const {
  const TypeInfo* described = TypeInfo::Find(type);
  // A type name that this program does not know matches no class, so such an asset is passed over
  // rather than failing.
  return !IsScene() && described && described->IsA(wanted);
}

std::string_view PackedAsset::ShortName() const {
  const size_t part = name.find('#');
  // "models/hero#Run" gives "Run" and "models/hero" gives "hero". With neither mark, rfind returns
  // npos, adding 1 wraps it to 0, and the whole name remains.
  return std::string_view(name).substr((part == name.npos ? name.rfind('/') : part) + 1);
}

std::string ReferenceKey(std::string_view className, std::string_view text) {
  return std::string(className).append(" ").append(text);
}

BundleFile BundleFile::Decode(std::string archive) {
  if (!IsWhole(archive)) throw DataError("it is cut short, or no bundle");
  EntryReader entries(std::move(archive));
  DataNode index = DataNode::Decode(entries.Read(kIndexEntry));
  // Checked before the other fields, since another version may lay them out differently.
  if (index.Require("version").AsInt() != kFormatVersion) throw DataError("the bundle is of another format version");

  BundleFile bundle{index.Require("name").AsText()};
  DataNode rows = index.Take("assets");
  std::set<std::string> paths;
  for (DataNode& row : rows.Items()) {
    PackedAsset& asset = bundle.assets.emplace_back(DecodeAsset(row, bundle.name));
    // Paths name the zip entries and are what references point to, so a duplicate would be
    // ambiguous.
    if (!paths.insert(asset.path).second) throw DataError("the bundle lists " + asset.path + " twice");
    // The size only tells whether there is an entry to read. Encode writes none for empty bytes,
    // and asking for it would throw.
    if (row.Require("size").AsInt64() != 0) asset.bytes = entries.Read("assets/" + asset.path);
  }
  return bundle;
}

std::string BundleFile::Encode() const {
  const ZipOptions options{.level = 6};
  ZipWriter zip;
  DataNode rows = DataNode::List();
  for (const PackedAsset& asset : assets) {
    rows.Append(EncodeAsset(asset));
    if (!asset.bytes.empty()) zip.Add("assets/" + asset.path, asset.bytes, options);
  }

  DataNode index;
  index.Set("version", DataNode::Number(kFormatVersion));
  index.Set("name", DataNode::Scalar(name));
  index.Set("assets", std::move(rows));
  zip.Add(kIndexEntry, index.Encode(), options);
  return zip.Finish();
}

std::vector<std::string> BundleFile::Dependencies() const {
  // The set removes duplicates and puts the names in alphabetical order.
  std::set<std::string> names;
  for (const PackedAsset& asset : assets) {
    for (const auto& [key, address] : asset.references) {
      if (!address.bundle.empty() && address.bundle != kBuiltIn) names.insert(address.bundle);
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace engine
