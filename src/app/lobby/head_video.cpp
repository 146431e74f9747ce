/*
 * Turns the music off, plays a cutscene when a messenger event asks for it, and broadcasts another
 * event when the cutscene finishes. The music setting is saved on creation before it is
 * overwritten, and goes back through `SetMusic` on destruction. When no cutscene is found, neither
 * the setting nor the listeners are touched.
 */
#include "app/lobby/head_video.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kStartHeadVideo = "OnStartHeadVideo";

}  // namespace

ENGINE_TYPE(HeadVideo, Component) { type.Field("cutscene", &HeadVideo::cutscene); }

void HeadVideo::Created() {
  lastBGMSetting_ = GameSettings::enableMusic;
  if (!cutscene) cutscene = GetComponentInChildren<Cutscene>();
  if (!cutscene) return Log::Error("No Cutscene component is found.");
  // Destruction goes by this flag and not by the reference, which may be empty by then while the
  // listener and the music must still be put back.
  hasCutscene_ = true;

  // Not through SetMusic, which would store it: the user's choice must survive a crash during the video.
  if (std::exchange(GameSettings::enableMusic, false)) Messenger::Broadcast(MessengerEvents::ON_APPLY_MUSIC);
  cutscene->finished += {this, &HeadVideo::OnFinished};
  Messenger::AddListener(kStartHeadVideo, this, &HeadVideo::OnStartHeadVideo);
}

void HeadVideo::Destroyed() {
  if (!hasCutscene_) return;
  Messenger::RemoveListener(kStartHeadVideo, this, &HeadVideo::OnStartHeadVideo);
  if (cutscene) cutscene->finished -= {this, &HeadVideo::OnFinished};
  GameSettings::SetMusic(lastBGMSetting_);
}

void HeadVideo::OnStartHeadVideo() {
  if (cutscene) cutscene->Play();
}

void HeadVideo::OnFinished() { Messenger::Broadcast(MessengerEvents::ON_HEAD_VIDEO_FINISHED); }

}  // namespace quillmoor
