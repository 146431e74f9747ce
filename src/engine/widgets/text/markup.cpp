/*
 * Turns label markup into spans of one style each. The parser walks from one "]" to the next,
 * appends the text before a tag in the style that held there, and lets the tag change the style
 * for what follows. StyledText stores the spans and recycles their character storage between uses.
 */
#include "engine/widgets/text/styled_text.hpp"
#include "engine/widgets/text/utf8.hpp"

namespace engine {
namespace {

std::optional<Color> ParseColorTag(std::string_view tag) {
  const bool wellFormed = (tag.size() == 6 || tag.size() == 8) && !tag.starts_with('#');
  return wellFormed ? Color::FromHex(tag) : std::nullopt;
}

class MarkupParser {
 public:
  // The colour stack is shared by the parsers of a thread, so colours that an earlier text left
  // open must go first. For the same reason two parsers must not take turns on one thread.
  MarkupParser(StyledText& result, const TextStyle& base) : result_(result), style_(base) { outerColors_.clear(); }

  void Parse(std::string_view text) {
    while (!text.empty()) {
      const size_t close = text.find(']');
      if (close == std::string_view::npos) break;
      // Takes the nearest "[" before the "]": in "[x[b]" the tag is "b" and "[x" stays text.
      const size_t open = text.rfind('[', close);
      // Apply may change style_, yet the text in front of the tag still belongs to the old style.
      const TextStyle before = style_;
      const bool isTag = open != std::string_view::npos && Apply(text.substr(open + 1, close - open - 1));
      result_.Append(text.substr(0, isTag ? open : close + 1), before);
      text.remove_prefix(close + 1);
    }
    result_.Append(text, style_);
  }

 private:
  /// False when `tag` is not markup.
  bool Apply(std::string_view tag) {
    if (const auto color = ParseColorTag(tag)) {
      outerColors_.push_back(style_.color);
      style_.color = *color;
    } else if (tag == "-") {
      // A surplus "[-]" is swallowed and leaves the colour as it is.
      if (outerColors_.empty()) return true;
      style_.color = outerColors_.back();
      outerColors_.pop_back();
    } else if (tag.starts_with("url=")) {
      // Counts from the links already in the result, so indices stay right when markup is appended
      // to a filled StyledText.
      style_.link = static_cast<int>(result_.links.size());
      result_.links.emplace_back(tag.substr(4));
    } else if (tag == "/url") {
      style_.link = -1;
    } else {
      return ApplySwitch(tag);
    }
    return true;
  }

  bool ApplySwitch(std::string_view tag) {
    const bool closing = tag.starts_with('/');
    if (closing) tag.remove_prefix(1);
    bool* flag = tag == "b"   ? &style_.bold
                 : tag == "i" ? &style_.italic
                 : tag == "u" ? &style_.underline
                 : tag == "s" ? &style_.strikethrough
                              : nullptr;
    if (flag) *flag = !closing;
    return flag != nullptr;
  }

  StyledText& result_;
  TextStyle style_;
  static inline thread_local std::vector<Color> outerColors_;  ///< Shared for its storage.
};

}  // namespace

void StyledText::Append(std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  TextSpan& span = spans.emplace_back();
  span.style = style;
  if (!spare_.empty()) {
    span.characters = std::move(spare_.back());
    spare_.pop_back();
  }
  DecodeUtf8(text, span.characters);
}

void StyledText::Clear() {
  // Moves each string to the spare list, from which Append takes it back with its capacity.
  for (; !spans.empty(); spans.pop_back()) spare_.push_back(std::move(spans.back().characters));
  links.clear();
}

void AppendMarkup(StyledText& result, std::string_view text, const TextStyle& base) {
  MarkupParser(result, base).Parse(text);
}

StyledText ParseMarkup(std::string_view text, const TextStyle& base) {
  StyledText result;
  AppendMarkup(result, text, base);
  return result;
}

}  // namespace engine
