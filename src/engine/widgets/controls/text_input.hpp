#pragma once

#include <string>

#include "engine/core/event.hpp"
#include "engine/core/math/color.hpp"
#include "engine/host/input/key_code.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Label;

/// One line of text that can be edited while its object is selected. What is typed is never read as markup.
class TextInput : public Component {
 public:
  const std::string& GetValue() const { return value_; }
  /// Drops control characters and whatever exceeds the limit.
  void SetValue(std::string_view value);
  bool IsEditing() const { return editing_; }
  /// Raises `onSubmit`, as the return key does.
  void Submit();

  Ref<Label> label;  ///< By default the first one on or below the object.
  std::string placeholder;
  Color placeholderTint{1, 1, 1, 0.5f};
  int characterLimit = 0;  ///< 0 for none.
  bool password = false;
  Event<> onChange;
  Event<> onSubmit;

 protected:
  void Created() override;
  void Tick() override;
  void Disabled() override { OnSelect(false); }

 private:
  ENGINE_DESCRIBED(TextInput);

  void OnSelect(bool selected);
  void OnPress(bool pressed);
  void OnText(const std::string& text);
  void OnKey(KeyCode key);
  /// Puts `inserted` in place of `count` characters from `first` on, and the caret after it.
  void Replace(int first, int count, std::string_view inserted);
  void MoveCaret(int index);
  void UpdateLabel();

  std::string value_;
  bool editing_ = false;
  int caret_ = 0;       ///< In characters.
  int firstShown_ = 0;  ///< A text too long for the label scrolls to keep the caret in view.
  float blinkTime_ = 0;
};

}  // namespace engine
