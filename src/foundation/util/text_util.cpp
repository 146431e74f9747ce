/*
 * Cuts and rewrites text by walking views over it, so the source stays unmodified.
 */
#include "foundation/util/text_util.hpp"

namespace quillmoor {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string result;
  // The search resumes behind each match, so inserted text is not searched again. An empty `what`
  // would match at 0 forever.
  for (std::size_t at; !what.empty() && (at = text.find(what)) != text.npos; text.remove_prefix(at + what.size())) {
    result.append(text.substr(0, at)).append(with);
  }
  return result.append(text);
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes have the form 10xxxxxx and are not counted: of C3 A9, only C3 starts a
    // character.
    const bool startsCharacter = (text[i] & 0xC0) != 0x80;
    if (startsCharacter && count-- == 0) return text.substr(0, i);
  }
  return text;
}

}  // namespace quillmoor
