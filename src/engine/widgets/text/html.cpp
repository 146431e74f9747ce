/*
 * Turns a small set of HTML tags into styled spans, and reads HTML colours. The parser cuts the
 * text at angle brackets: what lies between tags becomes a span in the current style, and a tag
 * changes that style, adds a break or adds an image. Opening a tag saves the style outside it, and
 * closing the tag restores that. Malformed or unknown markup is not an error but stays in the text
 * as it was written. Entities are resolved after the cutting, so an escaped bracket cannot start a
 * tag.
 */
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/widgets/text/styled_text.hpp"
#include "engine/widgets/text/utf8.hpp"

namespace engine {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
// Counts the ampersand and the semicolon: the highest code point in decimal, &#1114111; has just
// 10 characters.
constexpr size_t kLongestEntity = 10;
constexpr int kLargestImageSide = 4096;

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"black", "000000"},  {"white", "FFFFFF"},  {"red", "FF0000"},     {"green", "008000"}, {"blue", "0000FF"},
    {"yellow", "FFFF00"}, {"cyan", "00FFFF"},   {"magenta", "FF00FF"}, {"gray", "808080"},  {"grey", "808080"},
    {"orange", "FFA500"}, {"purple", "800080"}, {"silver", "C0C0C0"},  {"lime", "00FF00"},
};

constexpr std::pair<std::string_view, char32_t> kNamedEntities[] = {
    {"lt", U'<'}, {"gt", U'>'}, {"amp", U'&'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00A0'},
};

// Changes ASCII letters only, whatever the locale, so the bytes of longer UTF-8 characters pass
// unharmed.
std::string Lowercase(std::string_view text) {
  std::string result(text);
  for (char& letter : result) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  }
  return result;
}

// Takes the name without ampersand and semicolon. Named entities must match in case; #65 and #x41
// both give A.
std::optional<char32_t> EntityValue(std::string_view name) {
  for (const auto& [known, character] : kNamedEntities) {
    if (name == known) return character;
  }
  if (!name.starts_with('#')) return std::nullopt;
  const bool hex = name.starts_with("#x") || name.starts_with("#X");
  name.remove_prefix(hex ? 2 : 1);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value, hex ? 16 : 10);
  // The number must fill the whole name, so "#12a", a bare "#" and a value beyond 32 bits are no
  // entities.
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return value;
}

// Goes through the text once and does not read its own output again: "&amp;lt;" becomes "&lt;" and
// not "<". An ampersand that starts no known entity is copied like any other character.
std::string ResolveEntities(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    // Looking for the semicolon only this far keeps a lone ampersand from pairing with one much
    // later in the text.
    const size_t end = text.front() == '&' ? text.substr(0, kLongestEntity).find(';') : std::string_view::npos;
    const auto character = end == std::string_view::npos ? std::nullopt : EntityValue(text.substr(1, end - 1));
    if (character) {
      result += EncodeUtf8({&*character, 1});
      text.remove_prefix(end + 1);
    } else {
      result += text.front();
      text.remove_prefix(1);
    }
  }
  return result;
}

/// Removes and returns everything before the first of `delimiters`.
std::string_view TakeUntil(std::string_view& text, std::string_view delimiters) {
  // Without a delimiter the search gives npos, and the whole text is taken.
  const std::string_view taken = text.substr(0, text.find_first_of(delimiters));
  text.remove_prefix(taken.size());
  return taken;
}

void SkipAny(std::string_view& text, std::string_view characters) {
  // The search gives npos when nothing else follows; the minimum then empties the text.
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

// A quoted value runs to the next quote of the same kind, so the other kind may stand inside it.
// If that is missing, the value takes all the rest. An unquoted value ends at a blank.
std::string_view TakeAttributeValue(std::string_view& text) {
  SkipAny(text, kBlanks);
  if (!text.starts_with('"') && !text.starts_with('\'')) return TakeUntil(text, kBlanks);
  const std::string_view quote = text.substr(0, 1);
  text.remove_prefix(1);
  const std::string_view value = TakeUntil(text, quote);
  if (!text.empty()) text.remove_prefix(1);
  return value;
}

struct Tag {
  /// `text` is what stands between the angle brackets.
  explicit Tag(std::string_view text) : closing(text.starts_with('/')) {
    if (closing) text.remove_prefix(1);
    // Lets "br/" read as "br".
    if (text.ends_with('/')) text.remove_suffix(1);
    name = Lowercase(TakeUntil(text, kBlanks));
    // Each round takes a key or an equals sign, so the loop ends on any input. A key without a
    // value is dropped, and blanks may surround the equals sign.
    for (SkipAny(text, kBlanks); !text.empty(); SkipAny(text, kBlanks)) {
      std::string key = Lowercase(TakeUntil(text, " \t\r\n="));
      SkipAny(text, kBlanks);
      if (!text.starts_with('=')) continue;
      text.remove_prefix(1);
      attributes.emplace_back(std::move(key), ResolveEntities(TakeAttributeValue(text)));
    }
  }

  // The first of duplicate attributes counts. An absent one reads the same as an empty one.
  std::string Text(std::string_view key) const {
    const auto found = std::ranges::find(attributes, key, &std::pair<std::string, std::string>::first);
    return found == attributes.end() ? std::string() : found->second;
  }

  /// 0 when absent or not a number.
  int Number(std::string_view key, int largest) const {
    const std::string text = Text(key);
    int value = 0;
    // Reads leading digits and ignores the rest: "12px" gives 12. On overflow the value stays 0,
    // and a negative number is clamped to 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::clamp(value, 0, largest);
  }

  bool closing;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Good for one text, since Parse moves the result out and the style and open tags carry over.
class HtmlParser {
 public:
  HtmlParser(const Color& linkColor, const TextStyle& base) : linkColor_(linkColor), style_(base) {}

  StyledText Parse(std::string_view text) {
    while (!text.empty()) {
      Emit(TakeUntil(text, "<"));
      if (text.empty()) break;
      // A second opening bracket before any closing one shows that the first was plain text. In "1
      // < 2 <b>x</b>" the first is emitted as a character and the parser goes on right after it.
      const size_t end = text.find_first_of("<>", 1);
      if (end != std::string_view::npos && text[end] == '>' && Apply(Tag(text.substr(1, end - 1)))) {
        text.remove_prefix(end + 1);
      } else {
        Emit("<");
        text.remove_prefix(1);
      }
    }
    return std::move(result_);
  }

 private:
  struct OpenTag {
    std::string name;
    TextStyle outerStyle;
  };

  void Emit(std::string_view text) {
    if (text.empty()) return;
    // The flag is cleared before the nested call, which would otherwise never end.
    if (std::exchange(paragraphPending_, false)) Emit("\n");
    result_.spans.push_back({style_, DecodeUtf8(ResolveEntities(text)), {}, {}});
  }

  /// False when the tag is none of ours.
  bool Apply(const Tag& tag) {
    if (tag.name == "br") {
      Emit("\n");
    } else if (tag.name == "p") {
      // Opening and closing tags do the same, so "a</p><p>b" gets one break. At the start of the
      // text, or after a line break, there is none to add.
      paragraphPending_ = !result_.spans.empty() && !result_.spans.back().characters.ends_with(U'\n');
    } else if (tag.name == "img") {
      if (!tag.closing) EmitImage(tag);
    } else if (tag.name == "font" || tag.name == "a" || FlagOf(tag.name)) {
      tag.closing ? Close(tag) : Open(tag);
    } else {
      return false;
    }
    return true;
  }

  void EmitImage(const Tag& tag) {
    // An image is content too, so a waiting paragraph break goes before it.
    if (std::exchange(paragraphPending_, false)) Emit("\n");
    const Vector2 size{static_cast<float>(tag.Number("width", kLargestImageSide)),
                       static_cast<float>(tag.Number("height", kLargestImageSide))};
    result_.spans.push_back({style_, {}, tag.Text("src"), size});
  }

  // Serves both to recognise a simple style tag and to reach its flag in the current style.
  bool* FlagOf(std::string_view name) {
    if (name == "b") return &style_.bold;
    if (name == "i") return &style_.italic;
    if (name == "u") return &style_.underline;
    if (name == "s") return &style_.strikethrough;
    return nullptr;
  }

  void Open(const Tag& tag) {
    open_.push_back({tag.name, style_});
    if (tag.name == "font") {
      // A colour that cannot be read, or a size of 0, leaves the outer value in force.
      if (const auto color = ParseHtmlColor(tag.Text("color"))) style_.color = *color;
      if (const int size = tag.Number("size", kMaxFontSize)) style_.size = size;
    } else if (tag.name == "a") {
      // The index is taken before the address is added, so it points at the new entry.
      style_.link = static_cast<int>(result_.links.size());
      style_.color = linkColor_;
      style_.underline = true;
      result_.links.push_back(tag.Text("href"));
    } else {
      *FlagOf(tag.name) = true;
    }
  }

  /// Also closes whatever was left open inside the tag.
  void Close(const Tag& tag) {
    // Searches from the innermost tag outwards. In "<b><i>x</b>y" closing b drops i as well, so y
    // is plain, and a later closing i finds nothing and is ignored.
    const auto found = std::ranges::find(open_.rbegin(), open_.rend(), tag.name, &OpenTag::name);
    if (found == open_.rend()) return;
    style_ = found->outerStyle;
    // The base of a reverse iterator lies one past its element, hence the step back.
    open_.erase(std::prev(found.base()), open_.end());
  }

  Color linkColor_;
  TextStyle style_;
  StyledText result_;
  std::vector<OpenTag> open_;
  bool paragraphPending_ = false;  ///< A paragraph's line break waits for content, so that none trails the text.
};

}  // namespace

StyledText ParseHtml(std::string_view text, const Color& linkColor, const TextStyle& base) {
  return HtmlParser(linkColor, base).Parse(text);
}

// Names match in any case. Digits need the leading #: "FF0000" alone is looked up as a name and
// gives nothing.
std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.starts_with('#')) return Color::FromHex(text);
  const std::string name = Lowercase(text);
  for (const auto& [known, digits] : kNamedColors) {
    if (name == known) return Color::FromHex(digits);
  }
  return std::nullopt;
}

}  // namespace engine
