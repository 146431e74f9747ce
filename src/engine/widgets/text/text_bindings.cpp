/*
 * Exposes labels, rich texts, their links and the localization table to scripts. Label properties
 * go through setters, so a change takes effect by itself, whereas most rich text members are bound
 * as plain fields and need a call to LayOut afterwards. Members of a label's style all pass
 * through one template, which reads and writes them by member pointer.
 */
#include "engine/script/binding.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/text/localization.hpp"
#include "engine/widgets/text/rich_text.hpp"

namespace engine {
namespace {

/// Scripts see each member of a label's style as a property of the label.
template <auto Member>
void BindStyle(ScriptBinder& type, std::string_view name) {
  using Field = std::remove_cvref_t<decltype(std::declval<Label::Style>().*Member)>;
  type.Property(
      name, [](const Label& label) { return label.GetStyle().*Member; },
      [](Label& label, Field value) {
        // GetStyle gives a const reference, so the change is made on a copy and handed back whole.
        // Setting fontSize to 30 thus keeps the other members, and setting three properties calls
        // SetStyle three times.
        Label::Style style = label.GetStyle();
        style.*Member = std::move(value);
        label.SetStyle(style);
      });
}

}  // namespace

SCRIPT_ENUM(FontStyle);
SCRIPT_ENUM(TextOverflow);
SCRIPT_ENUM(TextAlignment);
SCRIPT_ENUM(TextEffect);
SCRIPT_ENUM(SymbolStyle);

SCRIPT_CLASS(Label) {
  using Style = Label::Style;
  BindStyle<&Style::font>(type, "font");
  BindStyle<&Style::bitmapFont>(type, "bitmapFont");
  BindStyle<&Style::fontSize>(type, "fontSize");
  BindStyle<&Style::fontStyle>(type, "fontStyle");
  BindStyle<&Style::overflow>(type, "overflow");
  BindStyle<&Style::alignment>(type, "alignment");
  BindStyle<&Style::maxLines>(type, "maxLines");
  BindStyle<&Style::spacing>(type, "spacing");
  BindStyle<&Style::markup>(type, "markup");
  BindStyle<&Style::symbolStyle>(type, "symbolStyle");
  BindStyle<&Style::applyGradient>(type, "applyGradient");
  BindStyle<&Style::gradientTop>(type, "gradientTop");
  BindStyle<&Style::gradientBottom>(type, "gradientBottom");
  BindStyle<&Style::effect>(type, "effect");
  BindStyle<&Style::effectColor>(type, "effectColor");
  BindStyle<&Style::effectDistance>(type, "effectDistance");
  // Properties given only a getter are results of layout or drawing, with nothing for a script to
  // set.
  type.Property("text", &Label::GetText, &Label::SetText)
      .Property("printedSize", &Label::GetPrintedSize)
      .Property("fittedFontSize", &Label::GetFittedFontSize)
      .Property("drawnPixelSize", &Label::GetDrawnPixelSize)
      .Function("GetUrlAt", &Label::GetUrlAt);
}

SCRIPT_CLASS(RichText) {
  // Setting text lays out at once, but the fields below are written directly. A script that
  // changes fontSize and maxLineWidth calls LayOut once after both, or sets text last.
  type.Property("text", &RichText::GetText, &RichText::SetText)
      .Property("textSize", &RichText::GetTextSize)
      .Field("font", &RichText::font)
      .Field("fontSize", &RichText::fontSize)
      .Field("maxLineWidth", &RichText::maxLineWidth)
      .Field("atlas", &RichText::atlas)
      .Field("linkReceiver", &RichText::linkReceiver)
      .Field("onUpdated", &RichText::onUpdated)
      .Function("LayOut", &RichText::LayOut);
}

// PlaceLinks overwrites this text whenever it assigns the object to a link, so a script's own
// value would not last.
SCRIPT_CLASS(RichTextLink) { type.ReadOnlyField("linkText", &RichTextLink::linkText); }

SCRIPT_TABLE(Localization) {
  // SetLoader is not bound, so the loader has to be set from C++ before a script's change of
  // language can bring in texts.
  type.Function("Get", &Localization::Get)
      .Function("Exists", &Localization::Exists)
      .Property("language", &Localization::Language, &Localization::SetLanguage);
}

}  // namespace engine
