/*
 * Covers small jobs on numbers, texts, vectors, XML, JSON, encodings and requests, each callable
 * on its own. The only state kept between calls is three tables of ready texts, each filled on
 * first use. Vector parsing and log splitting work on views, so the source text must outlive the
 * pieces.
 */
#include "foundation/util/util_ex.hpp"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <pugixml.hpp>

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/time.hpp"
#include "engine/io/url_loader.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {
namespace {

// Formats 101 texts up front, so that a lookup afterwards neither formats nor allocates.
class NumberTexts {
 public:
  explicit NumberTexts(std::string_view format) {
    for (int i = 0; i <= kLast; ++i) texts_[i] = Format(format, i);
  }

  // Values out of range take the nearest end: -5 reads entry 0 and 250 reads entry 100.
  const std::string& operator[](int value) const { return texts_[std::clamp(value, 0, kLast)]; }

 private:
  static constexpr int kLast = 100;
  std::array<std::string, kLast + 1> texts_;
};

void CopyAttributes(const pugi::xml_node& node, JsonObject& target) {
  for (const pugi::xml_attribute& attribute : node.attributes()) target.Set(attribute.name(), attribute.value());
}

}  // namespace

const std::string& UtilEx::ConvertIntToStringNoGC_0_To_100(int value) {
  static const NumberTexts texts("{0}");
  return texts[value];
}

const std::string& UtilEx::ConvertIntToStringNoGC_x0_To_x100(int value) {
  static const NumberTexts texts("x{0}");
  return texts[value];
}

const std::string& UtilEx::ConvertIntToStringNoGC_0P_To_100P(int value) {
  static const NumberTexts texts("{0}%");
  return texts[value];
}

std::string UtilEx::RemoveClonePostfix(std::string_view name) { return ReplaceAll(name, "(Clone)", ""); }

std::string UtilEx::CombineUrl(std::initializer_list<std::string_view> parts) {
  std::string url;
  for (std::string_view part : parts) {
    // Empty parts add no slash: "a/", "" and "/b/" give "a/b".
    if (!url.empty() && !part.empty()) url += '/';
    while (part.starts_with('/')) part.remove_prefix(1);
    while (part.ends_with('/')) part.remove_suffix(1);
    url += part;
  }
  return url;
}

Vector3 UtilEx::ParseVector3(std::string_view text, char separator) {
  if (text.empty()) return Vector3::zero;
  const auto pieces = Split(text, separator);
  const float x = Parse<float>(pieces[0]);
  if (pieces.size() == 1) return {x, x, x};
  return {x, Parse<float>(pieces[1]), pieces.size() == 2 ? 1.0f : Parse<float>(pieces[2])};
}

std::string UtilEx::FormatVector3(Vector3 vector) { return Format("{0},{1},{2}", vector.x, vector.y, vector.z); }

JsonObjectPtr UtilEx::XmlToJson(std::string_view xmlText) {
  pugi::xml_document document;
  return XmlToJson(xmlText, document);
}

JsonObjectPtr UtilEx::XmlToJson(std::string_view xmlText, pugi::xml_document& document) {
  if (const auto parsed = document.load_buffer(xmlText.data(), xmlText.size()); !parsed) {
    throw FormatError(Format("Malformed XML at byte {0}: {1}", parsed.offset, parsed.description()));
  }

  const JsonObjectPtr result = NewJsonObject();
  for (const pugi::xml_node& node : document.document_element()) {
    // Text counts as a child too, so an element holding only words becomes an array with one empty
    // object. Where there are children, the element's own attributes are not read.
    if (!node.first_child()) {
      CopyAttributes(node, *result);
      continue;
    }
    const JsonArrayPtr rows = NewJsonArray();
    for (const pugi::xml_node& child : node) {
      const JsonObjectPtr row = NewJsonObject();
      CopyAttributes(child, *row);
      rows->push_back(row);
    }
    result->Set(node.name(), rows);
  }
  return result;
}

void UtilEx::PrintJsonObject(std::string_view header, const JsonObjectPtr& json) {
  constexpr std::size_t kPieceLength = 10000;
  if (!Log::Allows(LogLevel::Log)) return;
  if (!json) return Log::Info(header);

  const std::string text = ToJson(json);
  std::vector<std::string_view> pieces;
  // Each piece has at least one character, so the loop ends; 25000 ASCII characters give pieces of
  // 10000, 10000 and 5000. They point into `text`, which must live until they are logged.
  for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(pieces.back().size())) {
    pieces.push_back(FirstCharacters(rest, kPieceLength));
  }
  if (pieces.size() < 2) return Log::Info("{0}:{1}", header, text);

  Log::Info("{0}, too large, split {1} parts:", header, pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) Log::Info("----[PART{0:D2}]:{1}", i + 1, pieces[i]);
}

std::int64_t UtilEx::GetEPoch() { return Time::UtcMilliseconds() / 1000; }

// Goes by the stored type and not by the value: a double 3.0 is no integer.
bool UtilEx::IsInteger(const Value& value) { return value.IsNumber() && !IsFloat(value); }

bool UtilEx::IsFloat(const Value& value) { return value.Is<float>() || value.Is<double>(); }

std::string CommonExtern::GetSubString(std::string_view bytes, std::size_t start, std::size_t length,
                                       const std::string& encoding) {
  // Compares with the bytes left, since start + length could wrap around. Of 10 bytes, start 4
  // leaves 6, so a length of 7 throws.
  if (start > bytes.size() || length > bytes.size() - start) throw std::out_of_range("The text lies past the bytes");
  const iconv_t decoder = iconv_open("UTF-8", encoding.c_str());
  if (decoder == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("Unknown text encoding " + encoding);
  const ScopeExit close([decoder] { iconv_close(decoder); });

  std::string text;
  char* input = const_cast<char*>(bytes.data()) + start;
  while (length > 0) {
    char buffer[256];
    char* output = buffer;
    std::size_t room = sizeof buffer;
    // E2BIG only means that the buffer is full; the next round goes on from where iconv moved
    // `input` and `length`. Other errors mean a sequence that is invalid or cut off at the end.
    const bool stuck = iconv(decoder, &input, &length, &output, &room) == std::size_t(-1) && errno != E2BIG;
    text.append(buffer, output);
    if (stuck) {
      // One byte is skipped for each mark, so decoding always moves on: UTF-8 ending in E2 82
      // yields two marks.
      text += "\uFFFD";
      ++input;
      --length;
    }
  }
  return text;
}

bool CommonExtern::WaitForRequest(UrlLoader& request) {
  request.Wait();
  return request.Error().empty();
}

std::string UIUtils::HumanReadableSize(double size) {
  constexpr std::array kUnits{"B", "KB", "MB", "GB", "TB", "PB"};
  std::size_t unit = 0;
  // Stops at the last unit: 1048576 becomes "1.00MB", but 2048 PB stays "2048.00PB".
  for (; size >= 1024.0 && unit + 1 < kUnits.size(); ++unit) size /= 1024.0;
  return Format("{0:F2}{1}", size, kUnits[unit]);
}

}  // namespace quillmoor
