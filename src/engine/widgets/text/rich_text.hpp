#pragma once

#include <optional>
#include <string>

#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/text/font.hpp"
#include "engine/widgets/text/text_layout.hpp"

namespace engine {

class RichText;
class RichTextLink;

/// What all rich texts of the process share.
struct RichTextSettings {
  static RichTextSettings& Current();

  Color linkColor{0.3f, 0.6f, 1, 1};
  Color linkHoverColor = Color::white;
  float linkPressedFactor = 0.7f;  ///< Darkens a pressed link; its alpha stays.
  int defaultFontSize = 20;
  /// Gives a text's base font size. Without one it is the text's own if above 0, else `defaultFontSize`.
  Delegate<int(Ref<RichText>)> fontSizeProvider;
  /// The message that a clicked link sends, with its object as the argument.
  std::string linkFunctionName = "OnLinkClicked";
  /// Gets that message for texts without a receiver of their own.
  Ref<SceneObject> defaultLinkReceiver;
  /// Hears of images that are missing. Without one they are logged as warnings.
  Delegate<void(const std::string&)> logSink;
};

/// Shows the HTML subset of `ParseHtml`. The block hangs from the pivot, top left unless changed, and the widget takes
/// its size. Every link gets a child object with a collider and a `RichTextLink`, one for each line that it touches.
class RichText : public Widget {
 public:
  RichText();

  const std::string& GetText() const { return text_; }
  /// Lays the text out at once, also when it is the same.
  void SetText(std::string html);
  /// To be called after changing the fields below.
  void LayOut();
  Vector2 GetTextSize() const { return layout_.size; }

  AssetRef<Font> font;
  int fontSize = 0;       ///< 0 takes the default of the settings.
  int maxLineWidth = 0;   ///< 0 never wraps.
  AssetRef<Atlas> atlas;  ///< Holds the images; what stands before a "/" in their "src" is ignored.
  Ref<SceneObject> linkReceiver;
  Event<> onUpdated;  ///< Raised after each layout.

 protected:
  void FirstTick() override;
  void Reshaped() override { PlaceLinks(); }
  bool SizesItself(int) const override { return true; }
  void BuildGeometry(WidgetGeometry& geometry, float pixelsPerUnit) override;
  AssetRef<Shader> GetStockShader() const override;

 private:
  friend class RichTextLink;
  ENGINE_DESCRIBED(RichText);

  int GetBaseFontSize();
  void ReportMissingImages(const StyledText& text) const;
  void PlaceLinks();
  Ref<RichTextLink> AddLinkObject();

  std::string text_;
  TextLayout layout_;
  std::vector<std::string> links_;
  bool laidOut_ = false;
  std::optional<int> hoveredLink_;
  std::optional<int> pressedLink_;
};

/// The touch area of a link in a `RichText`, which makes and places it.
class RichTextLink : public Component {
 public:
  std::string linkText;  ///< The link's "href".

 private:
  friend class RichText;
  ENGINE_DESCRIBED(RichTextLink);

  void OnHover(bool over);
  void OnPress(bool pressed);
  void OnClick();

  Ref<RichText> owner_;
  int index_ = 0;
};

}  // namespace engine
