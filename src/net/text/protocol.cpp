/*
 * Builds the text of one outgoing message by turning the route into one byte per character,
 * checking the count and joining id, count, route and body.
 */
#include "net/text/protocol.hpp"

#include "engine/core/log.hpp"
#include "engine/widgets/text/utf8.hpp"
#include "net/codec/json_helper.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire::text::Protocol {
namespace {

constexpr size_t kMaxRouteLength = 255;

/// The code of each character, as one byte.
std::string CharacterCodes(std::string_view route) {
  std::string codes;
  for (const char32_t character : DecodeUtf8(route)) {
    // Codes up to 0xFF fit, so é, two bytes in UTF-8, becomes the single byte E9.
    if (character > 0xFF) throw ProtocolError("A character of the route does not fit in a byte");
    codes += static_cast<char>(character);
  }
  return codes;
}

}  // namespace

std::string encode(int id, std::string_view route, const JsonObjectPtr& msg) {
  std::string codes = CharacterCodes(route);
  const size_t length = codes.size();
  if (length > kMaxRouteLength) throw ProtocolError("route maxlength is overflow");

  // Only valid UTF-8 survives decoding and encoding unchanged; a lone E9 does not.
  if (EncodeUtf8(DecodeUtf8(codes)) != codes) {
    Log::Info("Error in new Encoding.UTF8.GetString:{0}", "the route's character codes are not UTF-8");
    codes.clear();
  }
  return Format("{0}-{1}-{2}{3}", id, length, codes, JsonHelper::BodyText(msg));
}

}  // namespace quillmoor::wire::text::Protocol
