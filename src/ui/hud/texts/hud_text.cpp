/*
 * Shows short-lived texts that move, fade and scale along three curves, stacked over a target if
 * there is one. Add leads to Show, which takes an entry from Create: a used label from unused_ or
 * else a new one. Tick then animates the entries in list_, hands finished ones back to unused_ and
 * stacks the rest. Labels can be destroyed from outside, so both lists are purged of dead ones
 * before their labels are used. Times are unscaled, so the texts do not depend on the game's time
 * scale.
 */
#include "ui/hud/texts/hud_text.hpp"

#include <algorithm>
#include <limits>
#include <ranges>

#include "engine/core/math/random.hpp"
#include "engine/core/stable_sort.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/text/localization.hpp"
#include "foundation/util/str_ext.hpp"
#include "ui/follow/ui_follow_target.hpp"

namespace quillmoor {
namespace {

constexpr float kSmallestScale = 0.001f;
constexpr float kMergeSeconds = 1.0f;

// A gain gets its plus here, a loss brings its own minus: 12.4 gives "+12" and -3.6 gives "-4".
std::string NumberText(float number) {
  return StrExt::Format(number > 0.0f ? "+{0}" : "{0}", Math::RoundToInt(number));
}

}  // namespace

ENGINE_TYPE(HUDText, Component) {
  type.Field("font", &HUDText::font)
      .Field("bitmapFont", &HUDText::bitmapFont)
      .Field("trueTypeFont", &HUDText::trueTypeFont)
      .Field("fontSize", &HUDText::fontSize)
      .Field("pivot", &HUDText::pivot)
      .Field("fontStyle", &HUDText::fontStyle)
      .Field("applyGradient", &HUDText::applyGradient)
      .Field("gradientTop", &HUDText::gradientTop)
      .Field("gradienBottom", &HUDText::gradienBottom)
      .Field("effect", &HUDText::effect)
      .Field("effectColor", &HUDText::effectColor)
      .Field("offsetCurve", &HUDText::offsetCurve)
      .Field("alphaCurve", &HUDText::alphaCurve)
      .Field("scaleCurve", &HUDText::scaleCurve)
      .Field("randomOffsetToTarget", &HUDText::randomOffsetToTarget);
}

Ref<Asset> HUDText::ambigiousFont() const {
  if (trueTypeFont) return trueTypeFont;
  return bitmapFont ? bitmapFont : font;
}

// An asset that is neither kind of font changes nothing. The legacy font is cleared because
// MigrateLegacyFont could otherwise put it over the new choice at the next enabling.
void HUDText::SetAmbigiousFont(Ref<Asset> newFont) {
  if (!Cast<Font>(newFont) && !Cast<BitmapFont>(newFont)) return;
  trueTypeFont = Cast<Font>(newFont);
  bitmapFont = Cast<BitmapFont>(newFont);
  font = nullptr;
}

// A dynamic legacy font replaces trueTypeFont and the style, while a bitmap one yields to a
// bitmapFont already set. Clearing font makes later calls do nothing.
void HUDText::MigrateLegacyFont() {
  if (!font) return;
  if (font->IsDynamic()) {
    trueTypeFont = font->dynamicFont;
    fontStyle = font->dynamicStyle;
  } else if (!bitmapFont) {
    bitmapFont = font;
  }
  font = nullptr;
}

void HUDText::Enabled() {
  EnabledList<HUDText>::Join(*this);
  MigrateLegacyFont();
  followTarget = GetComponent<UIFollowTarget>();
  // The longest curve decides how long a text lives: ends at 3, 2 and 0.25 seconds give 3. This is
  // read on enabling, so a curve changed later does not count until then.
  endTime_ = std::max({offsetCurve.EndTime(), alphaCurve.EndTime(), scaleCurve.EndTime()});
}

void HUDText::Disabled() {
  EnabledList<HUDText>::Leave(*this);
  std::erase_if(list_, [](const Entry& entry) { return !entry.label; });
  // The entries stay in list_, so after enabling again Animate shows them once more or retires
  // those whose time is over.
  for (const Entry& entry : list_) entry.label->SetEnabled(false);
}

HUDText::Entry& HUDText::Append(Ref<Label> newLabel) {
  newLabel->GetObject().SetName(ToText(counter_++));
  list_.push_back({.label = newLabel, .time = Time::UnscaledNow()});
  // Gives the pool as much room as the list, so labels coming back in Delete need, as a rule, no
  // allocation during Tick.
  unused_.reserve(list_.capacity());
  return list_.back();
}

HUDText::Entry& HUDText::CreateNewEntry() {
  // Labels become siblings of this object where it has a parent, and its children otherwise.
  const Ref<Transform> parent = GetTransform().GetParent();
  const Ref<Label> label = WidgetTools::AddWidget<Label>(parent ? parent->GetObject() : GetObject());
  label->SetPivot(pivot);
  label->SetStyle({.font = Cast<Font>(ambigiousFont()),
                   .bitmapFont = Cast<BitmapFont>(ambigiousFont()),
                   .fontSize = fontSize,
                   .fontStyle = fontStyle,
                   .overflow = TextOverflow::ResizeFreely,
                   .spacing = {},
                   .markup = true,
                   .symbolStyle = SymbolStyle::OwnColors,
                   .applyGradient = applyGradient,
                   .gradientTop = gradientTop,
                   .gradientBottom = gradienBottom,
                   .effect = effect,
                   .effectColor = effectColor});
  // Keeps the label from flashing up at full size before Animate has set its scale.
  label->GetTransform().SetLocalScale(Vector3::one * kSmallestScale);
  return Append(label);
}

HUDText::Entry& HUDText::Create() {
  std::erase_if(unused_, [](const Entry& entry) { return !entry.label; });
  if (unused_.empty()) return CreateNewEntry();

  Entry& entry = list_.emplace_back(unused_.back());
  unused_.pop_back();
  // Without a new start time, Animate would take the reused entry for a finished one.
  entry.time = Time::UnscaledNow();
  entry.offset = 0.0f;
  // Counted among its own siblings, as a new label is, so that it comes out in front of the plates that lie there.
  WidgetTools::ShowInFront(*entry.label);
  return entry;
}

// Adds DEFAULT_POOL_SIZE labels in either case: on an empty list the model is itself the first, so
// one copy fewer is made. They start in list_ like live texts and reach unused_ through Animate
// when their time is over.
void HUDText::InitObjectsPool() {
  const int copies = list_.empty() ? DEFAULT_POOL_SIZE - 1 : DEFAULT_POOL_SIZE;
  const Ref<Label> model = list_.empty() ? CreateNewEntry().label : list_.front().label;
  for (int i = 0; i < copies; ++i) Append(Instantiate(model, model->GetTransform().GetParent()));
}

// Erasing moves the later entries down by one and ends references to them, so a caller that loops
// has to go backwards.
void HUDText::Delete(std::size_t index) {
  unused_.push_back(list_[index]);
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
  unused_.back().label->GetObject().SetActive(false);
}

void HUDText::Add(std::string_view text, std::optional<Color> color, float stayDuration, std::optional<int> size) {
  // The number 0 marks a plain text, which Merge passes over.
  if (IsEnabled()) Show(text, 0.0f, color, stayDuration, size);
}

void HUDText::Add(float number, std::optional<Color> color, float stayDuration, std::optional<int> size) {
  // Zero is not shown at all. A merged number keeps the colour, duration and size of the text it
  // joins, and the ones given here are ignored.
  if (IsEnabled() && number != 0.0f && !Merge(number)) Show(NumberText(number), number, color, stayDuration, size);
}

void HUDText::AddLocalized(std::string_view key, std::optional<Color> color, float stayDuration,
                           std::optional<int> size) {
  Add(Localization::Get(key), color, stayDuration, size);
}

// Adds the number to a recent text of the same sign, searching from the back of list_. The second
// counts from the text's creation and a merge does not extend it: -5 at 0 s and -3 at 0.8 s become
// "-8", but -2 at 1.1 s starts a new text, as +4 would at any time.
bool HUDText::Merge(float number) {
  const float now = Time::UnscaledNow();
  for (Entry& entry : list_ | std::views::reverse) {
    if (!entry.label || entry.time + kMergeSeconds < now) continue;
    if (entry.val == 0.0f || (entry.val > 0.0f) != (number > 0.0f)) continue;
    entry.val += number;
    entry.label->SetText(NumberText(entry.val));
    return true;
  }
  return false;
}

void HUDText::Show(std::string_view text, float number, std::optional<Color> color, float stayDuration,
                   std::optional<int> size) {
  Entry& entry = Create();
  entry.stay = stayDuration;
  entry.val = number;
  if (followTarget) entry.targetPosition = PickAnchor();

  Label& label = *entry.label;
  if (size) label.SetFontSize(*size);
  if (color) label.SetColor(*color);
  label.SetAlpha(0.0f);  // Until the next update has put it in its place.
  label.SetText(text);
  // Has to come last, because sorting moves the entries and entry may then refer to another one.
  StableSort(list_, &Entry::movementStart);
}

// Needs followTarget. Show calls this once per text and stores the result, so the random shift
// does not jitter from frame to frame. A range of (20, 10) shifts by up to 20 sideways and 10 up
// or down.
Vector3 HUDText::PickAnchor() const {
  const Vector3 target = followTarget->CalcTargetPosition();
  const Vector2 range = randomOffsetToTarget;
  if (range == Vector2::zero) return target;
  return target + Vector3{Random::Range(-range.x, range.x), Random::Range(-range.y, range.y), 0.0f};
}

// The order matters: Animate uses the labels unchecked, and Stack reads the offsets and scales
// that Animate has just set.
void HUDText::Tick() {
  std::erase_if(list_, [](const Entry& entry) { return !entry.label; });
  Animate();
  if (followTarget) Stack();
}

void HUDText::LateTick() {
  static int separatedFrame = -1;
  // The frame number is shared by all instances, so the first to get here in a frame does the
  // separating and the others skip it.
  if (std::exchange(separatedFrame, Time::FrameCount()) != Time::FrameCount()) SeparateCharacters();
}

void HUDText::Animate() {
  const float now = Time::UnscaledNow();
  // Runs backwards so that Delete(i) shifts only entries already handled.
  for (std::size_t i = list_.size(); i-- > 0;) {
    Entry& entry = list_[i];
    const float movingTime = now - entry.movementStart();
    // The scale runs from the text's creation, while offset and alpha run from movementStart().
    const float scale = std::max(scaleCurve.Evaluate(now - entry.time), kSmallestScale);
    entry.offset = offsetCurve.Evaluate(movingTime);
    entry.label->SetAlpha(alphaCurve.Evaluate(movingTime));
    entry.label->GetTransform().SetLocalScale(Vector3::one * scale);
    if (movingTime > endTime_) {
      Delete(i);
    } else {
      // Also brings back labels that Disabled has switched off.
      entry.label->SetEnabled(true);
    }
  }
}

void HUDText::Stack() {
  // Scattered anchors lie at different heights, and a picture or the pop of a new text makes a label taller than its
  // font size, so each text also stands on the drawn top of the one below it, whatever its pivot.
  float rise = 0.0f;
  // Lets the first text stand wherever its anchor is.
  float floor = -std::numeric_limits<float>::infinity();
  for (const Entry& entry : list_ | std::views::reverse) {
    Label& label = *entry.label;
    Transform& transform = label.GetTransform();
    const float scale = transform.GetLocalScale().y;
    const Area own = label.GetLocalArea();
    // A text that has moved further than the stack below it is high takes those above it along.
    rise = std::max(rise, entry.offset);
    Vector3 place = followTarget->GetLocalPosition(entry.targetPosition) + Vector3::up * rise;
    // Take two texts of scale 1, 50 high, reaching from -25 to 25 around their pivots, with offset
    // 0. The first, at 100, leaves floor at 125 and rise at 50. The second, with its anchor at 80,
    // would come to 130 and is lifted to 125 + 25 = 150.
    place.y = std::max(place.y, floor - own.bottom * scale);
    transform.SetLocalPosition(place);
    floor = place.y + own.top * scale;
    // A label counts as at least its font size high. Scaling that height lets the stack close up
    // smoothly as a text shrinks: at 0.001 a height of 50 rounds to 0.
    rise += Math::Round(scale * std::max(own.Height(), static_cast<float>(label.GetFontSize())));
  }
}

}  // namespace quillmoor
