/*
 * Caps shader detail at the chosen quality level and watches the frame rate during battles. A
 * quality change arrives as an event, which restarts the measurement and sets the cap again. Tick
 * feeds battle frames into a sliding window of samples; a low average raises one event, after
 * which detection rests until ResetAutoLowDetection.
 */
#include "foundation/settings/quality_manager.hpp"

#include "engine/core/math/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/shader.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"
#include "framework/game_status_manager.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

bool IsBattleOnScreen() {
  if (!GameStatusManager::Instance || !GameStatusManager::Instance->isViewLoaded) return false;
  return RoomStatic::IsInBattleRoom();
}

}  // namespace

ENGINE_TYPE(QualityManager, Component) {
  type.Field("enabledQualityAutoLow", &QualityManager::enabledQualityAutoLow)
      .Field("minFPS", &QualityManager::minFPS)
      .Field("detectTimeLength", &QualityManager::detectTimeLength)
      .Field("shaders", &QualityManager::shaders);
}

void QualityManager::Created() {
  Instance = this;
  // Applied directly, because loading the settings raises no event. GameSettings::Init should have
  // run by now, as quality is Low until then.
  OnApplyQuality();
  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &QualityManager::OnApplyQuality);
}

void QualityManager::Destroyed() {
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &QualityManager::OnApplyQuality);
}

void QualityManager::Tick() {
  if (IsBattleOnScreen()) UpdateAutoLow();
}

void QualityManager::OnApplyQuality() {
  ClearAutoLow();
  ResetLod();
}

void QualityManager::ResetLod() const {
  const int quality = GameSettings::quality;
  const int level = quality == GameQuality::High ? Lod::High : quality == GameQuality::Med ? Lod::Med : Lod::Low;
  for (const AssetRef<Shader>& shader : shaders) {
    if (shader) shader->maximumLevel = level;
  }
}

void QualityManager::ResetAutoLowDetection() {
  isLowFPSDetected_ = false;
  ClearAutoLow();
}

// Leaves isLowFPSDetected_ alone, so a quality change restarts the window but does not rearm a
// detection that has fired.
void QualityManager::ClearAutoLow() {
  if (!enabledQualityAutoLow) return;
  currTime_ = lastTime_ = 0.0f;
  updateCount_ = 0;
  infos_.clear();
}

void QualityManager::UpdateAutoLow() {
  if (!enabledQualityAutoLow || isLowFPSDetected_) return;
  if (GameSettings::quality == GameQuality::Low || GameSettings::ignoreLowFPSTip) return;

  ++updateCount_;
  currTime_ += Time::Delta();
  if (currTime_ - lastTime_ < 1.0f) return;

  lastTime_ = currTime_;
  infos_.push_back({currTime_, updateCount_});
  // With the default of 10, the eleventh sample pushes out the first, leaving ten that span about
  // nine seconds.
  if (std::ssize(infos_) <= detectTimeLength) return;
  infos_.pop_front();

  if (!IsFrameRateLow()) return;
  isLowFPSDetected_ = true;
  Messenger::Broadcast(MessengerEvents::LOW_FPS_DETECTED);
}

// The average is rounded up before the comparison: 262 frames in 9 seconds are about 29.1, which
// becomes 30 and is not below a minFPS of 30, while 261 frames give 29 and are. A lone sample
// spans no time and gives false, so a detection needs a detectTimeLength of at least 2.
bool QualityManager::IsFrameRateLow() const {
  if (infos_.empty()) return false;
  const float seconds = infos_.back().time - infos_.front().time;
  const int frames = infos_.back().updateCount - infos_.front().updateCount;
  return seconds > 0.0f && Math::CeilToInt(static_cast<float>(frames) / seconds) < minFPS;
}

}  // namespace quillmoor
