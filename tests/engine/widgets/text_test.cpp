/*
 * Checks the way from marked-up text to letters on the screen: parsing into styled spans, breaking
 * into lines, measuring labels, drawing, and finding the link under a tap. Parser and layout tests
 * call the functions directly, with glyphs of a fixed size for the layout. The label tests use
 * real fonts, so their numbers come from the width of a digit. The last tests cover fallback
 * fonts, damaged fonts and the table of translations.
 */
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/host/screen.hpp"
#include "engine/io/file.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "engine/widgets/text/font_face.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/text/localization.hpp"
#include "engine/widgets/text/rich_text.hpp"
#include "engine/widgets/text/utf8.hpp"
#include "support/widget_test.hpp"

namespace engine {

// Serves as the linkReceiver of a RichText and keeps the target of each clicked link in the order
// of the clicks. The link object must carry a RichTextLink, since the result of GetComponent is
// used unchecked.
class LinkRecorder : public Component {
 public:
  void OnLinkClicked(Ref<SceneObject> link) { targets.push_back(link->GetComponent<RichTextLink>()->linkText); }

  std::vector<std::string> targets;
};
// Ties the message's name to the method, so that a sender needs only the string.
ENGINE_TYPE(LinkRecorder, Component) { type.Message("OnLinkClicked", &LinkRecorder::OnLinkClicked); }

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Each span as "{style}text", the braces left out for the plain style.
std::string Outline(const StyledText& text) {
  std::string result;
  for (const auto& [style, characters, image, imageSize] : text.spans) {
    // Alpha is written only if it is below 1: half-transparent red gives FF000080, opaque red
    // FF0000.
    std::string marks = style.color == Color::white ? "" : style.color.ToHex(style.color.a < 1);
    if (style.bold) marks += "b";
    if (style.underline) marks += "u";
    if (style.size > 0) marks += Format("@{0}", style.size);
    if (style.link >= 0) marks += ">" + text.links[style.link];
    if (!marks.empty()) result += "{" + marks + "}";
    result += image.empty() ? EncodeUtf8(characters) : Format("({0} {1})", image, imageSize.x);
  }
  return result;
}

// A plain span adds no braces, so "{FF0000}de" reads as a red d followed by a plain e. [-] takes
// back the latest colour, and one too many is dropped. Bold and underline end independently of
// each other. Malformed tags stay as text, and a broken UTF-8 sequence becomes one replacement
// character.
TEST(Markup, StylesNestAndAnythingElseIsText) {
  const std::pair<const char*, const char*> cases[] = {
      {"a[FF0000]b[00ff00]c[-]d[-]e", "a{FF0000}b{00FF00}c{FF0000}de"},
      {"[FF000080]a[-][-]b", "{FF000080}ab"},
      {"[b]a[u]b[/b]c", "{b}a{bu}b{u}c"},
      {"see [url=item:7]this[/url].", "see {>item:7}this."},
      {"[[FF0000]x[-]]", "[{FF0000}x]"},
      {"[FF00]a[GG0000]b[]c]d[FF0000", "[FF00]a[GG0000]b[]c]d[FF0000"},
      {"\xC3(\xE4\xB8 \xC0\x80 好", "\uFFFD(\uFFFD \uFFFD 好"},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Outline(ParseMarkup(source)), expected) << source;
}

// In the first case </font> also ends the <b> opened inside it, so c is plain and the late </b>
// does nothing. Links take the colour passed to ParseHtml and an underline, but a font tag inside
// may change the colour. Unknown tags and entities stay as text, while bad attribute values are
// ignored.
TEST(Html, TagsNestAndAnythingElseIsText) {
  const std::pair<const char*, const char*> cases[] = {
      {"<FONT color=#f00 size='30'>a<b>b</font>c</b>", "{FF0000@30}a{FF0000b@30}bc"},
      {R"(<a href="go?a=1&amp;b">x<font color="yellow">y</font></a>)", "{0000FFu>go?a=1&b}x{FFFF00u>go?a=1&b}y"},
      {"<p>a</p><p>b<br/>c</p>", "a\nb\nc"},
      {"<img src='Common/star' width=24/>&lt;&#x597D;&#66;", "(Common/star 24)<好B"},
      {"1 < 2 <blink>&nope; <b", "1 < 2 <blink>&nope; <b"},
      {"<font color=nope size=-4>a</i>b<>", "ab<>"},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Outline(ParseHtml(source, Color::blue)), expected) << source;
}

/// Lays out glyphs that are all 10 wide and 20 high.
TextLayout LayOutEvenly(std::string_view text, const TextLayoutOptions& options) {
  std::vector<TextGlyph> glyphs;
  for (const char32_t character : DecodeUtf8(text)) {
    // A newline takes no width, so it never pushes a line over the limit.
    glyphs.push_back({.character = character, .style = {.size = 20}, .advance = character == U'\n' ? 0.0f : 10.0f});
  }
  return LayOutText(glyphs, options);
}

// A width of 50 holds five glyphs. Spaces, hyphens and newlines stay on the line they end. Chinese
// may break between any two characters except before a full stop, which is why 五 moves down
// together with 。 in the sixth case. Korean breaks at the space here, although two more letters
// would have fitted.
TEST(TextLayout, BreaksLinesWhereAReaderWould) {
  const std::pair<const char*, const char*> cases[] = {
      {"one two three", "one |two |three"},
      {"a\n\nb", "a\n|\n|b"},
      {"re-entry", "re-|entry"},
      {"abcdefghijkl", "abcde|fghij|kl"},
      {"一二三四五六七", "一二三四五|六七"},
      {"一二三四五。六", "一二三四|五。六"},
      {"안녕 하세요요", "안녕 |하세요요"},
  };
  for (const auto& [source, expected] : cases) {
    std::u32string lines;
    int line = 0;
    for (const TextGlyph& glyph : LayOutEvenly(source, {.wrapWidth = 50}).glyphs) {
      // Stores the glyph's line and compares the one before with it, so a bar goes in wherever the
      // line changes.
      if (std::exchange(line, glyph.line) != glyph.line) lines += U'|';
      lines += glyph.character;
    }
    EXPECT_EQ(EncodeUtf8(lines), expected);
  }
}

TEST(TextLayout, AlignsLinesAndDropsThoseThatDoNotFit) {
  const TextLayout layout = LayOutEvenly("abcd ef gggg", {.wrapWidth = 50, .maxHeight = 60, .alignment = 1});
  // The lines are 20 high and 24 apart, so two take 20 + 24 = 44 and a third would need 68 of the
  // allowed 60. The space at the end of the first line does not count towards the width of 40.
  EXPECT_EQ(layout.size, (Vector2{40, 44}));
  EXPECT_FALSE(layout.complete);
  ASSERT_EQ(layout.glyphs.size(), 8u);
  // Glyph 5 is the e of "ef". That line is 20 wide, and alignment 1 moves it to the right edge: 40
  // - 20 = 20.
  EXPECT_EQ(layout.glyphs[5].pen, (Vector2{20, -40}));
}

using TextTest = WidgetTest;

// Every digit of DejaVu Sans is 1303 / 2048 of the font size wide.
TEST_F(TextTest, ALabelHasItsSizeAsSoonAsItsTextIsSet) {
  Show("/Free: {active: false, Label: {style: {overflow: ResizeFreely, fontSize: 100}}}");
  Label& label = At<Label>("Free");
  label.SetText("[FF0000]1234[-]");
  // 4 * 1303 / 2048 * 100 = 254.5, rounded up. The object is inactive and no frame is stepped, so
  // SetText itself has to measure.
  EXPECT_EQ(label.GetWidth(), 255);
  EXPECT_EQ(label.GetHeight(), 100);

  label.SetStyle({.fontSize = 100, .overflow = TextOverflow::ResizeHeight});
  label.SetText("1234 1234");
  EXPECT_EQ(label.GetWidth(), 255);
  // The second word wraps, and two lines take 100 + 120.
  EXPECT_EQ(label.GetHeight(), 220);

  label.SetStyle({.fontSize = 100, .overflow = TextOverflow::Shrink});
  label.SetText("12345678");
  // Eight digits at size 50 are 254.5 wide and fit into 255; at 51 they would need 259.6.
  EXPECT_EQ(label.GetPrintedSize().y, 50);
}

// What a label that shrinks its text draws can be read back, in a window that is not the design's size.
TEST_F(TextTest, ALabelTellsTheSizeAndTheBoxOfTheLettersThatItDrew) {
  // The destructor restores the screen even when the ASSERT below leaves the test early.
  struct SmallWindow {
    SmallWindow() { Screen::Reset(960, 540); }
    ~SmallWindow() { Screen::Reset(); }
  } window;
  Show("/Line: {Label: {text: 12345678, width: 300, height: 100, style: {fontSize: 100}}}");
  Label& label = At<Label>("Line");
  EXPECT_EQ(label.GetStyle().fontSize, 100);
  // 300 / (8 * 1303 / 2048) = 58.9, rounded down to the last size that fits. In pixels that is 58
  // * 540 / 720 = 43.5, rounded to 44.
  EXPECT_EQ(label.GetFittedFontSize(), 58);
  // 540 pixels for 720 units.
  EXPECT_EQ(label.GetDrawnPixelSize(), 44);

  const auto drawn = label.GetDrawnArea();
  ASSERT_TRUE(drawn);
  const Area box = label.GetLocalArea();
  EXPECT_GE(drawn->left, box.left);
  EXPECT_LE(drawn->right, box.right);
  EXPECT_GT(drawn->Width(), 280);
  // The letters, a pixel of margin round each, not the line that holds them.
  EXPECT_GT(drawn->Height(), 0.73f * 58);
  EXPECT_LT(drawn->Height(), 0.9f * 58);

  label.SetText("");
  Step();
  EXPECT_FALSE(label.GetDrawnArea());
  // With a text set again, only the inactive object can explain the missing area.
  label.SetText("1");
  At("Line")->SetActive(false);
  Step();
  EXPECT_FALSE(label.GetDrawnArea());
}

TEST_F(TextTest, SymbolsAndLettersOfABitmapFontScaleWithTheFontSize) {
  Sources sources = TestAtlasSources();
  sources["ui/Hud.bitmapfont.yaml"] =
      R"({atlas: Test, size: 16, symbols: {"#": white, "#爆": frame}, letters: {"1": white}})";
  Show(R"(/Hit: {Label: {text: "#爆11#", style: {bitmapFont: Hud, fontSize: 32, overflow: ResizeFreely}}})", sources);
  Label& label = At<Label>("Hit");
  // Size 32 doubles the font's own 16. The longer symbol "#爆" wins over "#" and is 32 wide; the
  // two letters and the last "#" are 16 each.
  EXPECT_EQ(label.GetWidth(), 32 + 16 + 16 + 16);

  Label::Style style = label.GetStyle();
  style.symbolStyle = SymbolStyle::None;
  label.SetStyle(style);
  EXPECT_GT(label.GetWidth(), 100);
}

TEST_F(TextTest, ATapFindsTheLinkUnderIt) {
  Show(R"(/Text: {FlatCollider: {}, Label: {text: "00[url=shop]00[/url]", style: {overflow: ResizeFreely}}})");
  // The text is centred on 640 and its four digits are equally wide, so the link begins exactly
  // there: 650 is on its first digit, 630 on the one before it.
  Tap({650, 360});
  EXPECT_EQ(At<Label>("Text").GetUrlAt(WidgetInput::LastHit().point), "shop");
  Tap({630, 360});
  EXPECT_EQ(At<Label>("Text").GetUrlAt(WidgetInput::LastHit().point), "");
}

TEST_F(TextTest, RichTextReportsItsSizeAndItsLinkClicks) {
  Show("{LinkRecorder: {}, /Rich: {RichText: {atlas: Test, linkReceiver: /, maxLineWidth: 60}}}");
  RichText& rich = At<RichText>("Rich");
  Vector2 reported;
  rich.onUpdated += [&] { reported = rich.GetTextSize(); };

  rich.SetText("<img src=frame width=40><a href=go>0 000</a><img src=lost>");
  // The image is 40 wide and the first 0 follows it at 12.72. "000" would pass 60 and wraps, which
  // adds a gap of 4 and a line of 20 to the image's 40. The lost image takes no room.
  EXPECT_NEAR(reported.x, 40 + 12.72f, 0.01f);
  EXPECT_EQ(reported.y, 40 + 4 + 20);
  EXPECT_EQ(log.Take("no image \"lost\""), 1);

  // The first two taps hit the link on its first and second line, the third hits the image beside
  // it. The last one comes after the text was replaced and must find no trace of the old link.
  Tap({640 + 45, 360 - 30});
  Tap({640 + 10, 360 - 54});
  Tap({640 + 10, 360 - 10});
  rich.SetText("plain");
  Tap({640 + 10, 360 - 54});
  EXPECT_THAT(At<LinkRecorder>("").targets, ElementsAre("go", "go"));
}

TEST_F(TextTest, MissingCharactersComeFromTheFallbacksInOrder) {
  const std::string fonts = "/usr/share/fonts/truetype/";
  // The font names itself as its first fallback, so the search must get past that and reach the
  // second.
  const auto font = ImportAsset<Font>("ui/body.ttf", {{"ui/body.ttf", ReadFile(fonts + "dejavu/DejaVuSerif.ttf")},
                                                      {"ui/body.ttf.yaml", "fallbacks: [body, cjk]"},
                                                      {"ui/cjk.ttc", ReadFile(fonts + "wqy/wqy-microhei.ttc")}});
  const Font* fallback = font->fallbacks[1].Get();
  EXPECT_NE(Font::FindFace(font.Get(), U'a'), Font::FindFace(fallback, U'a'));
  for (const char32_t character : {U'汉', U'한'}) {
    EXPECT_EQ(Font::FindFace(font.Get(), character), Font::FindFace(fallback, U'a'));
  }
}

TEST_F(TextTest, ADamagedFontIsRefusedByThePackerAndSurvivedByTheClient) {
  EXPECT_THAT(PackErrors({{"ui/bad.ttf", "no font"}}), HasSubstr("bad.ttf"));

  const std::string whole = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  std::string scribbled = whole;
  // Damages single bytes past the first 20,000, unlike the font cut off at 200 bytes.
  for (std::size_t i = 20'000; i < scribbled.size(); i += 97) scribbled[i] ^= 0x5A;

  Show("/Text: {Label: {text: Quick 0123 brown fox, width: 400}}");
  const auto font = MakeAsset<Font>();
  EXPECT_FALSE(font->Load(whole.substr(0, 200)));
  EXPECT_EQ(log.Take("cannot be read"), 1);
  At<Label>("Text").SetStyle({.font = font});
  Step();
  EXPECT_NE(At<Label>("Text").GetDrawCall(), nullptr);

  font->Load(scribbled);
  At<Label>("Text").SetStyle({.font = font, .fontSize = 30});
  Step();
  // The number of complaints is left open, because it depends on which glyphs the damage hits.
  log.Take("cannot be read");
}

TEST(Localization, ReadsKeysAndAnswersMissingOnesWithTheKey) {
  // Covers a byte order mark, a second equals sign that belongs to the value, a Windows line end,
  // a comment, a line without any equals sign and an escaped newline.
  std::string text = "\xEF\xBB\xBFHello = 你好 = hi \r\n// Hidden = no\nstray\nLines=a\\nb";
  Localization::SetLoader([&](const std::string&) { return text; });
  Localization::SetLanguage("zh");
  EXPECT_EQ(Localization::Get("Hello"), "你好 = hi");
  EXPECT_EQ(Localization::Get("Lines"), "a\nb");
  EXPECT_FALSE(Localization::Exists("// Hidden"));

  text = "Other = 1\n";
  // Setting the same language again loads anew. The loader refers to text itself and so sees the
  // change, and the old keys are gone.
  Localization::SetLanguage("zh");
  EXPECT_EQ(Localization::Get("Hello"), "Hello");
}

}  // namespace
}  // namespace engine
