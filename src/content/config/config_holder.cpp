/*
 * Reads bundled config files from YAML data and writes them back, and scrambles bytes with a
 * one-byte key. A file's content is held as raw bytes, while YAML holds characters, so FromData
 * turns each character into one byte and ToYaml writes each high byte as an escape that reads back
 * as that byte. File names stay UTF-8 both ways.
 */
#include "content/config/config_holder.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/host/settings.hpp"

namespace quillmoor {
namespace {

// Bytes after the first in a UTF-8 character have 10 as their top bits, 0x80 to 0xBF.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// One byte for each character; '?' for one above 255. A lone high byte, which is what the YAML reader makes of the
/// escapes \N and \_, stands for itself.
std::string ToLatin1(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1) {
      bytes += utf8[i];
    } else if (lead <= 0xC3 && i + 1 < utf8.size() && IsContinuation(utf8[i + 1])) {
      // Leads up to 0xC3 cover the characters up to 255. For C3 A9, the shift gives 0x30C0, the
      // low six bits add 0x29, and the cast keeps the low byte of 0x30E9, which is E9.
      bytes += static_cast<char>((lead << 6) | (utf8[i + 1] & 0x3F));
    } else {
      bytes += '?';
    }
    i += length;
  }
  return bytes;
}

/// A quoted YAML string. With `highBytesAreCharacters` each byte is one character; otherwise the text is UTF-8.
std::string Quoted(std::string_view bytes, bool highBytesAreCharacters) {
  std::string quoted = "\"";
  for (const unsigned char byte : bytes) {
    // Control characters are escaped too, so a line feed becomes \x0A and the value stays on one
    // line.
    if (byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\' || (byte > 0x7F && highBytesAreCharacters)) {
      fmt::format_to(std::back_inserter(quoted), "\\x{:02X}", byte);
    } else {
      quoted += static_cast<char>(byte);
    }
  }
  return quoted + '"';
}

std::string TextOf(const DataNode& node) { return node.IsNone() ? "" : node.AsText(); }

ConfigFileType FileTypeOf(const DataNode& node) {
  // A file without a type is taken as Csv; a type that is given but unknown fails.
  const auto type = node.IsNone() ? ConfigFileType::Csv : ParseEnum<ConfigFileType>(node.AsText());
  if (!type) node.Fail("unknown file type '" + node.AsText() + "'");
  return *type;
}

}  // namespace

ConfigHolder ConfigHolder::FromData(const DataNode& data) {
  data.AllowOnly({"fileInfos"});
  ConfigHolder holder;
  for (const DataNode& file : data["fileInfos"].Items()) {
    file.AllowOnly({"fileName", "fileType", "content"});
    holder.fileInfos.push_back(
        {TextOf(file["fileName"]), FileTypeOf(file["fileType"]), ToLatin1(TextOf(file["content"]))});
  }
  return holder;
}

std::string ConfigHolder::ToYaml() const {
  std::string yaml = "fileInfos:\n";
  for (const ConfigFileInfo& file : fileInfos) {
    yaml += fmt::format("- fileName: {}\n  fileType: {}\n  content: {}\n", Quoted(file.fileName, false),
                        EnumName(file.fileType), Quoted(file.content, true));
  }
  return yaml;
}

std::uint8_t ConfigurationKey() {
  const DataNode& setting = Settings::Get("content.configKey");
  if (setting.IsNone()) return 0;
  const auto key = setting.TryInt64();
  // The range is checked before the cast, which would otherwise quietly turn 256 into 0.
  if (!key || !std::in_range<std::uint8_t>(*key)) setting.Fail("content.configKey must be a number from 0 to 255");
  return static_cast<std::uint8_t>(*key);
}

// XOR undoes itself, so the same call with the same key also restores the text: 0x41 with key 0x0F
// gives 0x4E, and 0x4E gives 0x41 again.
std::string ScrambleConfig(std::string_view bytes, std::uint8_t key) {
  std::string scrambled(bytes);
  for (char& byte : scrambled) byte = static_cast<char>(byte ^ key);
  return scrambled;
}

}  // namespace quillmoor
