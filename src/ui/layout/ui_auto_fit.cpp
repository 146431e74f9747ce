/*
 * Widens a widget root's design for wide screens and shifts the anchors of the "Frame" child by
 * the device's insets. The insets live in one FrameConfig shared by the process: the first
 * component created starts the lookup, and those created before it ends wait in a list. A usable
 * host answer settles it at once; otherwise the model is matched against configuration rows, and
 * the callback fits the waiting components. The width is handled apart from this, in Created and
 * again when the screen size changes.
 */
#include "ui/layout/ui_auto_fit.hpp"

#include <regex>

#include "content/config/config_loader.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/stack_trace.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/device.hpp"
#include "engine/host/phone_host.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "foundation/util/data_access.hpp"

namespace quillmoor {
namespace {

constexpr char LEFT_OFFSET[] = "leftOffset";
constexpr char RIGHT_OFFSET[] = "rightOffset";
constexpr char TOP_OFFSET[] = "topOffset";
constexpr char BOTTOM_OFFSET[] = "bottomOffset";
constexpr float kDpPerInch = 160.0f;

std::string AskHostForSafeArea() {
  if (!PhoneHost::IsInstalled()) return {};
  return PhoneHost::Current().CallStatic("com.quillmoor.deviceAdapter.DeviceAdapter", "getScreenSafeArea", {});
}

/// From the host's insets in pixels. Both sides take the larger one, so that the frame stays centred.
JsonObjectPtr ConfigFromSafeArea(std::string_view answer) {
  const Value insets = ParseJson(answer);
  const auto inset = [&insets](std::string_view side) {
    // A missing side must not pass for zero: the exception makes InitWithSDK leave the row unset,
    // and the model's rows are tried instead.
    if (insets[side].IsNone()) throw FormatError(Format("the safe area has no \"{0}\"", side));
    return static_cast<float>(insets[side].ToInt());
  };
  const Vector2 screen = Screen::Size();
  // Insets of 90 and 0 on a 2400 pixel wide screen give 0.0375, positive on the left and negative
  // on the right so that both edges move inwards.
  const float side = std::max(inset("left"), inset("right")) / screen.x;
  return NewJsonObject({{LEFT_OFFSET, side},
                        {RIGHT_OFFSET, -side},
                        {TOP_OFFSET, -inset("top") / screen.y},
                        {BOTTOM_OFFSET, inset("bottom") / screen.y}});
}

bool MatchesModel(const JsonObject& row, const std::string& deviceModel) {
  const std::string pattern = CommonExtern::GetString(row, "matchRegex");
  try {
    // A search, not a full match: the pattern may hit anywhere in the model name, so a row for one
    // exact model needs ^ and $.
    return std::regex_search(deviceModel, std::regex(pattern));
  } catch (const std::regex_error& error) {
    // A broken pattern costs its own row; the rows after it are still tried.
    Log::Error("uiFrameFit: \"{0}\" is no regular expression: {1}", pattern, error);
    return false;
  }
}

/// Only a panel that does not clip stands for the whole screen.
void DealAnchor(Anchor& anchor, float offset) {
  const Ref<Panel> panel = anchor.target ? anchor.target->GetComponent<Panel>() : nullptr;
  // The offset is added to what is there, so fitting the same frame twice would double it.
  if (panel && panel->clipping == Clipping::None) anchor.relative += offset;
}

}  // namespace

/// The insets of this device, and the components that wait for them.
class UIAutoFit::FrameConfig {
 public:
  static FrameConfig& Get() {
    static FrameConfig config;
    return config;
  }

  void FitFrame(UIAutoFit& component) {
    // The flag is set before the lookup begins, so it runs once. The component is queued after it,
    // because the lookup may already have finished, and then it is fitted directly.
    if (!std::exchange(initing_, true)) InitFrameFitConfig();
    if (inited_) return component.FitSingle(*this);
    std::erase(list_, nullptr);
    list_.push_back(component);
  }

  bool NeedFit() const {
    // A 2400 by 1080 screen has a ratio of 2.22 and passes a minimum of 2, while 1920 by 1080, at
    // 1.78, does not.
    return row_ && Screen::Size().x / Screen::Size().y >= CommonExtern::GetFloatLoosely(*row_, "minAspectRatio");
  }

  /// As a fraction of the screen's side, which is `screenPixels` long.
  float GetOffset(std::string_view key, int screenPixels) const {
    // With AbsoluteDp, an offset of 30 at 320 dpi becomes 60 pixels, which is 0.025 of a 2400
    // pixel side. The row must exist here, which NeedFit has established.
    const float value = CommonExtern::GetFloat(*row_, key);
    const auto mode = static_cast<FitMode>(CommonExtern::GetIntLoosely(*row_, "fitMode"));
    if (mode == FitMode::Relative) return value;
    const float scale = mode == FitMode::AbsoluteDp ? Screen::Dpi() / kDpPerInch : 1.0f;
    return scale * value / static_cast<float>(screenPixels);
  }

 private:
  void InitFrameFitConfig() {
    deviceModel_ = Device::Model();
    Log::Info("Got device model is: {0}", deviceModel_);
    InitWithSDK();
    if (!inited_) InitWithModel();
  }

  void InitWithSDK() {
    try {
      const std::string answer = AskHostForSafeArea();
      Log::Info("Plugin getScreenSafeArea result: {0}", answer);
      if (!answer.empty()) row_ = ConfigFromSafeArea(answer);
    } catch (const std::exception& error) {
      Log::Info(" use device screen area failed: \n{0}", Format("{0}\n{1}", error, CurrentStackTrace()));
    }
    if (row_) FitList();
  }

  void InitWithModel() {
    Log::Info("try to get frameFit config by device: {0}", deviceModel_);
    ConfigLoader::Instance().LoadCSVFileInJson("uiFrameFit", {this, &FrameConfig::InitFrameFitConfigDone});
  }

  void InitFrameFitConfigDone(JsonArrayPtr rows) {
    for (const Value& row : *rows) {
      if (!MatchesModel(*row.As<JsonObjectPtr>(), deviceModel_)) continue;
      row_ = row.As<JsonObjectPtr>();
      Log::Info("uiFrameFit matched!!!  and matched config is: {0}", ToJson(row));
      break;
    }
    // Needed without a match too: it marks the lookup as done, and with a null row NeedFit then
    // turns the fitting down.
    FitList();
  }

  void FitList() {
    inited_ = true;
    for (const Ref<UIAutoFit>& component : std::exchange(list_, {})) {
      if (component) component->FitSingle(*this);
    }
  }

  std::string deviceModel_;
  JsonObjectPtr row_;  ///< Null when the device needs no fitting.
  std::vector<Ref<UIAutoFit>> list_;
  bool initing_ = false;
  bool inited_ = false;
};

ENGINE_TYPE(UIAutoFit, Component) {}

void UIAutoFit::ForgetFrameConfig() { FrameConfig::Get() = FrameConfig(); }

void UIAutoFit::Created() {
  FitScale();
  FrameConfig::Get().FitFrame(*this);
}

// A width widened for one window would shrink the screen in a narrower one, so the design is fitted again from its
// own width whenever the window changes its shape.
void UIAutoFit::LateTick() {
  if (Screen::Size() != fittedScreen_) FitScale();
}

void UIAutoFit::FitScale() {
  const Ref<WidgetRoot> root = GetComponent<WidgetRoot>();
  if (!root) return;
  if (root->manualWidth != fittedWidth_) designWidth_ = root->manualWidth;
  fittedScreen_ = Screen::Size();
  // In whole numbers: rounding up a float product would make 1601 of 1600.
  const int screenHeight = std::max(Screen::Height(), 1);
  // With a manual height of 900, a 2400 by 1080 screen asks for 2000, which replaces a design
  // width of 1600; a 1024 by 768 one asks for 1200, and 1600 stays.
  const int fittingWidth = (root->manualHeight * Screen::Width() + screenHeight - 1) / screenHeight;
  root->manualWidth = fittedWidth_ = std::max(designWidth_, fittingWidth);
}

void UIAutoFit::FitSingle(const FrameConfig& config) const {
  if (!config.NeedFit()) return;
  const Ref<Transform> child = GetTransform().Find("Frame");
  const Ref<Widget> frame = child ? child->GetComponent<Widget>() : nullptr;
  if (!frame || !frame->IsAnchored()) return;

  DealAnchor(frame->leftAnchor, config.GetOffset(LEFT_OFFSET, Screen::Width()));
  DealAnchor(frame->rightAnchor, config.GetOffset(RIGHT_OFFSET, Screen::Width()));
  DealAnchor(frame->topAnchor, config.GetOffset(TOP_OFFSET, Screen::Height()));
  DealAnchor(frame->bottomAnchor, config.GetOffset(BOTTOM_OFFSET, Screen::Height()));
  frame->UpdateAnchors();
}

}  // namespace quillmoor
