/*
 * Keeps one process-wide table of texts, filled by parsing what the loader returns for a language
 * and then looked up by key. SetLoader only stores the loader, so its texts appear with the next
 * SetLanguage. Without a loader, SetLanguage empties the table and lookups give back their keys.
 */
#include "engine/widgets/text/localization.hpp"

#include <algorithm>
#include <map>

#include "engine/core/format.hpp"

namespace engine {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

struct State {
  Localization::Loader loader;
  std::string language;
  Texts texts;
};

State& Current() {
  static State state;
  return state;
}

std::string WithLineFeeds(std::string value) {
  for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at)) value.replace(at, 2, "\n");
  return value;
}

Texts Parse(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  Texts texts;
  while (!text.empty()) {
    // The last line may lack a line feed: for "a=b" the search fails, end becomes 2, and the line
    // keeps all three characters.
    const size_t end = std::min(text.find('\n'), text.size() - 1);
    const std::string_view line = Trimmed(text.substr(0, text[end] == '\n' ? end : end + 1));
    text.remove_prefix(end + 1);

    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.starts_with("//")) continue;
    // Splits at the first "=", so a value may contain more of them; a repeated key keeps its last
    // value.
    texts[std::string(Trimmed(line.substr(0, equals)))] = WithLineFeeds(std::string(Trimmed(line.substr(equals + 1))));
  }
  return texts;
}

}  // namespace

void Localization::SetLoader(Loader loader) { Current().loader = std::move(loader); }

const std::string& Localization::Language() { return Current().language; }

void Localization::SetLanguage(std::string language) {
  const Loader loader = Current().loader;
  Current().texts = loader ? Parse(loader(language)) : Texts();
  Current().language = std::move(language);
}

bool Localization::Exists(std::string_view key) { return Current().texts.contains(key); }

std::string Localization::Get(std::string_view key) {
  const auto found = Current().texts.find(key);
  return found == Current().texts.end() ? std::string(key) : found->second;
}

}  // namespace engine
