/*
 * Edits one line of UTF-8 text and shows the part of it round the caret on a label. Selection
 * starts and ends the editing; typed text, deletions and `SetValue` all go through `Replace`,
 * which filters, applies the limit and raises `onChange`. Each change or caret movement ends in
 * `MoveCaret` and `UpdateLabel`, which choose the visible stretch anew. Positions count decoded
 * characters, not bytes, and `caret_` is an index into the whole value while the label gets it
 * relative to `firstShown_`.
 */
#include "engine/widgets/controls/text_input.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/text/utf8.hpp"

namespace engine {
namespace {

constexpr float kBlinkPeriod = 1;

int LengthOf(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

}  // namespace

ENGINE_TYPE(TextInput, Component) {
  type.Field("label", &TextInput::label)
      .Field("value", &TextInput::value_)
      .Field("placeholder", &TextInput::placeholder)
      .Field("placeholderTint", &TextInput::placeholderTint)
      .Field("characterLimit", &TextInput::characterLimit)
      .Field("password", &TextInput::password)
      .Message(WidgetEvent::select, &TextInput::OnSelect)
      .Message(WidgetEvent::press, &TextInput::OnPress)
      .Message(WidgetEvent::text, &TextInput::OnText)
      .Message(WidgetEvent::key, &TextInput::OnKey)
      .Message(WidgetEvent::submit, &TextInput::Submit);
}

void TextInput::Created() {
  if (!label) label = GetComponentInChildren<Label>(Inactive::Include);
  UpdateLabel();
}

void TextInput::Tick() {
  if (!editing_ || !label) return;
  // Unscaled time keeps the caret blinking while the game's time is slowed or stopped. It shows in
  // the first half of each period.
  blinkTime_ = Math::Repeat(blinkTime_ + Time::UnscaledDelta(), kBlinkPeriod);
  label->SetCaret(blinkTime_ < kBlinkPeriod / 2 ? std::optional(caret_ - firstShown_) : std::nullopt);
}

void TextInput::SetValue(std::string_view value) { Replace(0, LengthOf(value_), value); }

void TextInput::Submit() {
  if (!IsEnabled()) return;
  // Only this object's own selection is dropped, never that of another, and this happens before
  // the listeners run.
  if (WidgetInput::SelectedObject() == &GetObject()) WidgetInput::Select(nullptr);
  onSubmit();
}

void TextInput::OnSelect(bool selected) {
  editing_ = selected && IsEnabled();
  // Editing starts at the end of the text. Without it the caret goes to 0, so that the label shows
  // the text from its beginning.
  MoveCaret(editing_ ? LengthOf(value_) : 0);
}

void TextInput::OnPress(bool pressed) {
  // Switching the input off ends the editing but not the selection, so no new selection comes to start it again.
  if (pressed && !editing_ && WidgetInput::SelectedObject() == &GetObject()) OnSelect(true);
  if (pressed && editing_ && label) MoveCaret(firstShown_ + label->GetCharacterIndexAt(WidgetInput::LastHit().point));
}

void TextInput::OnText(const std::string& text) {
  if (editing_) Replace(caret_, 0, text);
}

void TextInput::OnKey(KeyCode key) {
  if (!editing_) return;
  switch (key) {
    // At the start of the text this replaces 0 characters at 0, which changes nothing. With the
    // caret at 3 it removes the character at 2.
    case KeyCode::Backspace: return Replace(std::max(caret_ - 1, 0), std::min(caret_, 1), {});
    case KeyCode::Delete: return Replace(caret_, 1, {});
    case KeyCode::LeftArrow: return MoveCaret(caret_ - 1);
    case KeyCode::RightArrow: return MoveCaret(caret_ + 1);
    case KeyCode::Home: return MoveCaret(0);
    case KeyCode::End: return MoveCaret(LengthOf(value_));
    case KeyCode::Escape: return WidgetInput::Select(nullptr);
    default: return;
  }
}

// `first` must not lie beyond the end, or `erase` throws; a `count` that reaches too far is cut
// short.
void TextInput::Replace(int first, int count, std::string_view inserted) {
  std::u32string characters = DecodeUtf8(value_).erase(first, count);
  std::u32string added = DecodeUtf8(inserted);
  std::erase_if(added, [](char32_t character) { return character < U' ' || character == U'\x7F'; });
  // Only the new characters are cut, never those already there. With a limit of 10 and 8 left
  // after the erasing, a paste of 5 keeps its first 2. The signed difference may be negative,
  // which counts as no room.
  if (characterLimit > 0) added = added.substr(0, std::max<std::ptrdiff_t>(characterLimit - std::ssize(characters), 0));

  const std::string before = std::exchange(value_, EncodeUtf8(characters.insert(first, added)));
  // The label is up to date before `onChange` is raised.
  MoveCaret(editing_ ? first + static_cast<int>(added.size()) : 0);
  if (value_ != before) onChange();
}

void TextInput::MoveCaret(int index) {
  caret_ = std::clamp(index, 0, LengthOf(value_));
  // Restarting the blink keeps the caret visible while it is being moved.
  blinkTime_ = 0;
  UpdateLabel();
}

void TextInput::UpdateLabel() {
  if (!label) return;
  Label::Style style = label->GetStyle();
  style.markup = false;
  label->SetStyle(style);

  const bool showsPlaceholder = value_.empty() && !editing_;
  std::u32string characters = DecodeUtf8(showsPlaceholder ? placeholder : value_);
  // One asterisk for each character, so that caret positions fit the masked text too.
  if (password && !showsPlaceholder) std::ranges::fill(characters, U'*');

  const auto part = [&](int first, int end) { return EncodeUtf8(characters.substr(first, end - first)); };
  const auto fits = [&](int first, int end) {
    // A label that resizes freely grows with its text, so everything fits.
    return style.overflow == TextOverflow::ResizeFreely ||
           label->MeasureWidth(part(first, end)) <= static_cast<float>(label->GetWidth());
  };
  // The start moves back from the caret to the old start at most, so the view stays still while
  // the caret moves inside it. It goes further back only if all the text up to the end still fits,
  // which fills the label again after a deletion. With ten characters, room for four of equal
  // width and the caret at 10, characters 6 to 9 show; moving the caret to 8 leaves them in place.
  const auto length = static_cast<int>(characters.size());
  // Backwards from the caret, so that however long the text is, only what shows is measured.
  const int shownBefore = std::exchange(firstShown_, caret_);
  while (firstShown_ > shownBefore && fits(firstShown_ - 1, caret_)) --firstShown_;
  while (firstShown_ > 0 && fits(firstShown_ - 1, length)) --firstShown_;
  int end = caret_;
  while (end < length && fits(firstShown_, end + 1)) ++end;

  label->SetText(part(firstShown_, end));
  label->SetTint(showsPlaceholder ? placeholderTint : Color::white);
  label->SetCaret(editing_ ? std::optional(caret_ - firstShown_) : std::nullopt);
}

}  // namespace engine
