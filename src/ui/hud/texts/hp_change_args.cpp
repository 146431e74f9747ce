/*
 * Fills one static record with the arguments for a floating text. The shorter overloads end in the
 * two that write the record: one for a plain number, one that adds custom data. Those that take a
 * status effect look it up first and turn its icon or name, and its font size, into that custom
 * data.
 */
#include "ui/hud/texts/hp_change_args.hpp"

#include "content/tables/status_effect_data_manager.hpp"

namespace quillmoor {
namespace {

// args.customData points to the data beside it, which is just as static, so the pointer does not
// dangle.
struct SharedRecord {
  HPChangeArgs args;
  HPChangeArgs::CustomData data;
};

SharedRecord& Shared() {
  static SharedRecord record;
  return record;
}

/// Null unless the HUD shows that status effect.
std::shared_ptr<const StatusEffectShowData> FindShownOnHud(std::string_view buffName) {
  if (buffName.empty()) return nullptr;
  const auto shown = StatusEffectDataManager::GetStatusEffectShowData(buffName);
  return shown && shown->visOnHud ? shown : nullptr;
}

}  // namespace

const HPChangeArgs& HPChangeArgs::Make(HPChangeEffect effect, HPChangeValueType type, double value) {
  // The null hides custom data left over from an earlier call.
  return Shared().args = {effect, type, value, nullptr};
}

const HPChangeArgs& HPChangeArgs::Make(HPChangeEffect effect, HPChangeValueType type, double value,
                                       std::string_view symbolCode, int fontSize, bool valueValid) {
  CustomData& data = Shared().data;
  data.symbolCode = symbolCode;
  data.fontSize = fontSize;
  data.valueValid = valueValid;
  return Shared().args = {effect, type, value, &data};
}

const HPChangeArgs& HPChangeArgs::Make(HPChangeEffect effect, HPChangeValueType type, std::string_view symbolCode,
                                       int fontSize) {
  return Make(effect, type, 0.0, symbolCode, fontSize, false);
}

const HPChangeArgs& HPChangeArgs::Make(std::string_view symbolCode, int fontSize) {
  return Make(HPChangeEffect::None, HPChangeValueType::None, symbolCode, fontSize);
}

const HPChangeArgs& HPChangeArgs::Make(HPChangeEffect effect, HPChangeValueType type, double value,
                                       std::string_view buffName, bool valueValid) {
  const auto buff = FindShownOnHud(buffName);
  // An effect that the HUD does not show still gives its number, without a symbol.
  return buff ? Make(effect, type, value, buff->hudIcon, buff->hudFontSize, valueValid) : Make(effect, type, value);
}

const HPChangeArgs* HPChangeArgs::Make(std::string_view buffName, std::string_view triggerBuffName) {
  const auto buff = FindShownOnHud(buffName);
  if (!buff) return nullptr;

  const HPChangeArgs& args = Make(buff->hudName, buff->hudFontSize);
  // args refers to the shared record, so an icon put in after Make still reaches the caller: the
  // name "Burn" and the icon "#7" become "#7Burn". Put in earlier it would be lost, as Make
  // overwrites symbolCode.
  if (const auto trigger = FindShownOnHud(triggerBuffName)) Shared().data.symbolCode.insert(0, trigger->hudIcon);
  return &args;
}

}  // namespace quillmoor
