#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmoor {

/// The pieces between the separators, empty ones included: an empty text is one empty piece. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// `text` with every occurrence of `what`, which must not be empty, replaced.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

/// `text` with its ASCII capitals in lower case, whatever the locale.
std::string ToLower(std::string_view text);

/// The first `count` characters of a UTF-8 text, or all of it; a character is never cut in two.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

}  // namespace quillmoor
