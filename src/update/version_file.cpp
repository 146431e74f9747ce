/*
 * Reads, edits and writes a version record that is kept as an XML document. A finished transfer
 * hands its text to the parser, which fills the document and the public fields together. Saving
 * writes that document, not the fields, so a change to a field alone never reaches the disk.
 */
#include "update/version_file.hpp"

#include <pugixml.hpp>
#include <sstream>

#include "engine/core/value.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/util/util_ex.hpp"

namespace quillmoor {
namespace {

constexpr int kTimeoutSeconds = 20;
constexpr char kIncomplete[] = "Incomplete";

// Anything but a text value gives nullopt, which leaves the choice of a default or an error to the
// caller.
std::optional<std::string> Attribute(const JsonObject& keys, std::string_view name) {
  const Value& value = keys.Get(name);
  return value.IsText() ? std::optional(value.ToString()) : std::nullopt;
}

std::string RequiredAttribute(const JsonObject& keys, std::string_view name) {
  if (auto value = Attribute(keys, name)) return std::move(*value);
  throw FormatError(Format("The version record has no {0}", name));
}

}  // namespace

VersionFile::VersionFile() : doc_(std::make_unique<pugi::xml_document>()) {}

VersionFile::VersionFile(std::string_view root)
    : AsyncFile(PathHelper::CombinePath(root, Const::UpdateVersionFile), true, kTimeoutSeconds),
      doc_(std::make_unique<pugi::xml_document>()) {}

VersionFile::~VersionFile() = default;

// Only a FormatError becomes a failed read; any other exception passes through.
void VersionFile::OnOK(std::string_view data) {
  try {
    Read(data);
  } catch (const FormatError& error) {
    SetFailed(error.what());
  }
}

// Parses into a new document and locals first, so a missing or malformed required value leaves the
// old record whole.
void VersionFile::Read(std::string_view text) {
  auto doc = std::make_unique<pugi::xml_document>();
  const JsonObjectPtr keys = UtilEx::XmlToJson(text, *doc);
  const int stamp = Parse<int>(RequiredAttribute(*keys, "TimeStamp"));
  const std::string version = RequiredAttribute(*keys, "MainVersion");
  const bool incomplete = Parse<bool>(Attribute(*keys, kIncomplete).value_or("False"));
  const int mode = Parse<int>(Attribute(*keys, "PackageMode").value_or("1"));

  doc_ = std::move(doc);
  timestamp = stamp;
  mainVersion = version;
  incomplete_ = incomplete;
  packageMode = static_cast<PackageSizeMode>(mode);
  language = Attribute(*keys, "Lang");
}

void VersionFile::SetIncompleted(bool incomplete) {
  // The mark belongs on the first child, but one on a later child would win when the record is read again.
  bool placed = false;
  for (pugi::xml_node child : doc_->document_element()) {
    while (child.remove_attribute(kIncomplete)) {
    }
    // Only an element with no content of its own can take the mark. Later children still pass
    // through the loop, to lose theirs.
    if (placed || child.type() != pugi::node_element || child.first_child()) continue;
    child.append_attribute(kIncomplete) = ToText(incomplete).c_str();
    placed = true;
  }
}

std::string VersionFile::ToString() const {
  std::ostringstream text;
  doc_->save(text, "  ");
  return text.str();
}

void VersionFile::SaveToLocal() const { SaveAsLocal(Const::UpdateVersionFile, ToString()); }

}  // namespace quillmoor
