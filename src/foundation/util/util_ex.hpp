#pragma once

// The general helpers of UtilEx and CommonExtern. Those for lists, components, hierarchies, colliders and profiling
// have headers of their own beside this one; those for files are in foundation/files.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math/vector.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScriptTable;
class UrlLoader;
}  // namespace engine

namespace pugi {
class xml_document;
}

namespace quillmoor::UtilEx {

/// Stands for "no position".
inline constexpr Vector3 INVALID_POS{0.0f, -10000.0f, 0.0f};

// Ready-made texts for per-frame UI code: "42", "x42" and "42%". The value is clamped to 0..100.
const std::string& ConvertIntToStringNoGC_0_To_100(int value);
const std::string& ConvertIntToStringNoGC_x0_To_x100(int value);
const std::string& ConvertIntToStringNoGC_0P_To_100P(int value);

/// The name without the "(Clone)" that instantiating appends.
std::string RemoveClonePostfix(std::string_view name);

/// Joins the parts with one '/' between them, trimming their own.
std::string CombineUrl(std::initializer_list<std::string_view> parts);

template <std::convertible_to<std::string_view>... Parts>
std::string CombineUrl(const Parts&... parts) {
  return CombineUrl({std::string_view(parts)...});
}

/// "a" is (a, a, a), "a;b" is (a, b, 1), further parts than three are ignored, and no text is zero. Throws FormatError.
Vector3 ParseVector3(std::string_view text, char separator);
/// "x,y,z".
std::string FormatVector3(Vector3 vector);

constexpr bool IsValidScale(Vector3 scale) { return scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f; }

/// Reads the attributes of the root's children. A childless one adds its attributes to the result; any other adds,
/// under its name, an array with one object of attributes for each child. Throws FormatError for malformed XML.
JsonObjectPtr XmlToJson(std::string_view xmlText);
/// The same, leaving the parsed document in `document`.
JsonObjectPtr XmlToJson(std::string_view xmlText, pugi::xml_document& document);

/// Logs the object, in several lines if it is long, when the log filter lets everything through.
void PrintJsonObject(std::string_view header, const JsonObjectPtr& json);

/// Whole seconds since 1970, UTC.
std::int64_t GetEPoch();
constexpr bool Is64BitOS() { return sizeof(void*) == 8; }

/// The stack of the running script; empty when there is no Lua host.
std::string DumpLuaStack();
ScriptTable NewLuaTable(int arrayCapacity = 0, int recordCapacity = 0);

bool IsInteger(const Value& value);
bool IsFloat(const Value& value);
inline bool IsNumberic(const Value& value) { return value.IsNumber(); }

/// Dictionaries are never dumped: this is always empty.
template <class Dictionary>
std::string MakeDebugString(const Dictionary&) {
  return {};
}

}  // namespace quillmoor::UtilEx

namespace quillmoor::CommonExtern {

inline bool IsNumeric(const Value& value) { return value.IsNumber(); }

/// `length` bytes from `start`, decoded from an encoding such as "UTF-16LE" or "GBK". What does not decode becomes
/// U+FFFD. Throws std::out_of_range for bytes that are not there, and std::invalid_argument for an unknown encoding.
std::string GetSubString(std::string_view bytes, std::size_t start, std::size_t length,
                         const std::string& encoding = "UTF-8");

/// Blocks until the request is done, and says whether it succeeded.
bool WaitForRequest(UrlLoader& request);

}  // namespace quillmoor::CommonExtern

namespace quillmoor::UIUtils {

/// A number of bytes as "1.50KB". The largest unit is PB.
std::string HumanReadableSize(double size);

}  // namespace quillmoor::UIUtils
