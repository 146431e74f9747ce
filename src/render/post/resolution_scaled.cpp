/*
 * Sets the screen resolution to a share of its original size, with the share depending on the
 * quality level. A quality change just stores the new factor; the end of a loading applies it
 * through SetResolution and ScaleResolution. The original size is static and so shared by the
 * instances, and it is taken again once the window's size differs from the one last captured.
 */
#include "render/post/resolution_scaled.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/screen.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "render/post/post_processing_controller.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

constexpr int kVeryHighQuality = 3;  ///< Above those that the settings offer.

float FactorOf(int quality) {
  const auto& options = PostProcessingController::Opts();
  switch (quality) {
    case GameQuality::Low: return options.resolutionLow;
    case GameQuality::High: return options.resolutionHigh;
    case kVeryHighQuality: return options.resolutionVeryHigh;
    // Medium lands here, and so does an unknown level.
    default: return options.resolutionMid;
  }
}

// NaN fails both comparisons and is refused as well.
bool IsSensible(float factor) { return factor >= 0.01f && factor <= 2.0f; }

Vector2 WindowSize() { return {static_cast<float>(Screen::WindowWidth()), static_cast<float>(Screen::WindowHeight())}; }

}  // namespace

ENGINE_TYPE(ResolutionScaled, Component) {
  type.Field("ignoreResolutionScaled", &ResolutionScaled::ignoreResolutionScaled)
      .Field("resolutionScaled", &ResolutionScaled::resolutionScaled);
}

void ResolutionScaled::Created() {
  // Zero marks that no instance has captured the size yet. The window's size is stored along with
  // it, as the mark against which ScaleResolution detects a resize.
  if (screenWOriginal == 0) {
    screenWOriginal = Screen::Width();
    screenHOriginal = Screen::Height();
    capturedWindow_ = WindowSize();
  }
  // Tied to creation and destruction, not to enabling, so the listeners stay registered while the
  // component is disabled.
  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &ResolutionScaled::OnGameQualityChanged);
  Messenger::AddListener(MessengerEvents::LOADING_COMPLETED, this, &ResolutionScaled::SetResolution);
}

void ResolutionScaled::Destroyed() {
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &ResolutionScaled::OnGameQualityChanged);
  Messenger::RemoveListener(MessengerEvents::LOADING_COMPLETED, this, &ResolutionScaled::SetResolution);
}

void ResolutionScaled::OnGameQualityChanged() {
  resolutionScaled = FactorOf(ignoreResolutionScaled ? GameQuality::High : GameSettings::quality);
}

void ResolutionScaled::SetResolution() {
  // Outside battles the factor comes straight from the options, so the stored one stays untouched
  // for the next battle.
  ScaleResolution(RoomStatic::IsInBattleRoom() ? resolutionScaled : FactorOf(GameQuality::High));
}

void ResolutionScaled::ScaleResolution(float scaledW, float scaledH) const {
  if (!IsSensible(scaledW) || !IsSensible(scaledH)) {
    // A refused factor leaves the current resolution in place.
    return Log::Error("[{0}] please check the ScaleResolution fuction's parameters! ",
                      UIUtils::GetFullPath(GetObject()));
  }
  // Scaled from the size that it had at start-up, a window enlarged since then would get a small picture, stretched.
  if (WindowSize() != capturedWindow_) {
    // From an original of 1920x1080 a factor of 0.5 gives 960x540; after the window grows to
    // 2560x1440 it gives 1280x720. The captured values are static, which lets this const method
    // replace them.
    capturedWindow_ = WindowSize();
    screenWOriginal = Screen::WindowWidth();
    screenHOriginal = Screen::WindowHeight();
  }
  // In floats: 0.7f is a little below 0.7, and in doubles 1920 would become 1343.
  Screen::SetResolution(Math::FloorToInt(static_cast<float>(screenWOriginal) * scaledW),
                        Math::FloorToInt(static_cast<float>(screenHOriginal) * scaledH));
}

}  // namespace quillmoor
