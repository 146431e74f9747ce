/*
 * Two independent components feed the label on their own object. One empties it on enabling and
 * fills it when the requested text reaches a callback. The other keeps the full text from creation
 * and, tick by tick, writes a longer prefix of it, until its time is up and it switches its object
 * off.
 */
#include "ui/widgets/label_feeders.hpp"

#include "content/tables/world_data.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/text/label.hpp"

namespace quillmoor {
namespace {

/// The whole characters among the first `units` 16-bit units of a UTF-8 text.
std::string_view FirstUnits(std::string_view text, int units) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool continues = (byte & 0xC0) == 0x80;
    // Only a lead byte costs units, so the cut falls between characters. With an `a` and a
    // four-byte character, 2 units drop to 1 and then to -1, which leaves just the `a`.
    if (!continues) units -= byte >= 0xF0 ? 2 : 1;
    if (units < 0) return text.substr(0, i);
  }
  return text;
}

}  // namespace

ENGINE_TYPE(NPCTextLoader, Component) { type.Field("textID", &NPCTextLoader::textID); }

void NPCTextLoader::Enabled() {
  const Ref<Label> label = GetComponent<Label>();
  if (!label) return;
  label->SetText({});
  UIDataManager::GetNPCText(textID, Guarded(label, [label](const std::string& text) { label->SetText(text); }));
}

ENGINE_RECORD(ShowTextLiterally::ShowInfo) {
  using Self = ShowTextLiterally::ShowInfo;
  type.Field("charIndexBegin", &Self::charIndexBegin)
      .Field("charIndexEnd", &Self::charIndexEnd)
      .Field("duration", &Self::duration);
}

ENGINE_TYPE(ShowTextLiterally, Component) {
  type.Field("delayTime", &ShowTextLiterally::delayTime)
      .Field("lifeTime", &ShowTextLiterally::lifeTime)
      .Field("showInterval", &ShowTextLiterally::showInterval)
      .Field("useAdvancedMode", &ShowTextLiterally::useAdvancedMode)
      .Field("advanedShowInfos", &ShowTextLiterally::advanedShowInfos);
}

void ShowTextLiterally::Created() {
  label_ = GetComponent<Label>();
  if (label_) originalText_ = label_->GetText();
}

void ShowTextLiterally::Enabled() {
  runningTime_ = 0.0f;
  curLength_ = 0;
  nextShowTime_ = delayTime;
  if (label_) label_->SetText(showInterval > 0.0f ? std::string_view() : originalText_);
}

void ShowTextLiterally::Tick() {
  if (!useAdvancedMode && showInterval <= 0.0f) return;
  runningTime_ += Time::Delta();
  // The life counts from the end of the delay, not from the last character.
  if (runningTime_ > delayTime + lifeTime) return GetObject().SetActive(false);

  nextShowTime_ -= Time::Delta();
  if (nextShowTime_ > 0.0f) return;
  // Adding keeps the overshoot: 0.02 seconds late, a pause of 0.1 leaves 0.08 to wait. A tick
  // reveals one unit at most, however short the pause.
  nextShowTime_ += PauseAfter(curLength_++);
  if (label_) label_->SetText(FirstUnits(originalText_, curLength_));
}

float ShowTextLiterally::PauseAfter(int position) const {
  if (!useAdvancedMode) return showInterval;
  for (const ShowInfo& info : advanedShowInfos) {
    if (position >= info.charIndexBegin && position <= info.charIndexEnd) return info.duration;
  }
  return 0.0f;
}

}  // namespace quillmoor
