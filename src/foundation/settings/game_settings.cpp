/*
 * Keeps the user's preferences in static fields that mirror the device's preference store. Init
 * fills the fields through Load, which stores a default where a key is missing. After that a
 * setter goes through Change, which writes the store, refreshes the field and, for some settings,
 * broadcasts an event. Init has to come before the setters, because Change compares with the
 * field: SetMusic(false) on the initial false would store nothing.
 */
#include "foundation/settings/game_settings.hpp"

#include "engine/core/format.hpp"
#include "engine/core/math/math.hpp"
#include "engine/host/preferences.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"

namespace quillmoor {
namespace {

using namespace MessengerEvents;

// A bool also lands here, since its promotion to int beats a conversion to float; true is stored
// as 1 and false as 0.
void Write(const std::string& key, int value) { Preferences::SetInt(key, value); }
void Write(const std::string& key, float value) { Preferences::SetFloat(key, value); }

// Just 1 counts as true; another stored number reads as false.
void Read(const std::string& key, bool& value) { value = Preferences::GetInt(key) == 1; }
void Read(const std::string& key, int& value) { value = Preferences::GetInt(key); }
void Read(const std::string& key, float& value) { value = Preferences::GetFloat(key); }

template <class T>
void Load(const std::string& key, T& value, T fallback) {
  // The default is stored first, so that the read below finds a value on a first run too.
  if (!Preferences::HasKey(key)) Write(key, fallback);
  Read(key, value);
}

template <class T>
void Change(const std::string& key, T& value, T wanted, std::string_view applyEvent = {}) {
  // An unchanged value costs no write and raises no event.
  if (value == wanted) return;
  Write(key, wanted);
  // The field is refreshed before the broadcast, so listeners that read it see the new value.
  Read(key, value);
  if (!applyEvent.empty()) Messenger::Broadcast(applyEvent);
}

}  // namespace

// These names are on players' devices, misspellings included.
const std::string GameSettings::MUSIC_KEY = MakeKey("EnableMusic");
const std::string GameSettings::SOUND_KEY = MakeKey("EnableSound");
const std::string GameSettings::VOICE_KEY = MakeKey("EnableVoice");
const std::string GameSettings::SOUND_FACTOR = MakeKey("SoundFacotr");
const std::string GameSettings::MUSIC_FACTOR = MakeKey("MusicFactor");
const std::string GameSettings::VOICE_FACTOR = MakeKey("VoiceFactor");
const std::string GameSettings::JOYSTICK_KEY = MakeKey("JoystickMode");
const std::string GameSettings::QUALITY_KEY = MakeKey("QualityMode");
const std::string GameSettings::HIGH_FRAME_RATE = MakeKey("EnableHighFrameRate");
const std::string GameSettings::MAP_INDICATOR_KEY = MakeKey("MapIndicator");
const std::string GameSettings::IGNORE_LOW_FPS_TIP = MakeKey("IgnoreLowFPSTip");
const std::string GameSettings::FRIEND_SKILL_FX = MakeKey("enableFriendSkillFx");

// For example, SoundFacotr becomes vyr-SoundFacotr-1. Raising VERSION changes each key, so values
// stored under the old ones are no longer found and Init falls back to the defaults.
std::string GameSettings::MakeKey(std::string_view name) { return Format("{0}-{1}-{2}", "vyr", name, VERSION); }

void GameSettings::Init() {
  playFX = true;
  fxUsePool = false;

  Load(SOUND_KEY, enableSound, true);
  Load(MUSIC_KEY, enableMusic, true);
  Load(VOICE_KEY, enableVoice, true);
  Load(SOUND_FACTOR, soundFactor, 1.0f);
  Load(MUSIC_FACTOR, musicFactor, 1.0f);
  Load(VOICE_FACTOR, voiceFactor, 1.0f);
  Load(JOYSTICK_KEY, joystickMode, 0);
  Load(QUALITY_KEY, quality, GameQuality::High);
  Load(HIGH_FRAME_RATE, highFrameRateEnabled, false);
  Load(MAP_INDICATOR_KEY, mapIndicator, true);
  Load(IGNORE_LOW_FPS_TIP, ignoreLowFPSTip, false);
  Load(FRIEND_SKILL_FX, friendSkillFxEnabled, false);
}

void GameSettings::SetMusic(bool enabled) { Change(MUSIC_KEY, enableMusic, enabled, ON_APPLY_MUSIC); }

void GameSettings::SetSound(bool enabled) { Change(SOUND_KEY, enableSound, enabled, ON_APPLY_SOUND); }

void GameSettings::SetVoice(bool enabled) { Change(VOICE_KEY, enableVoice, enabled, ON_APPLY_VOICE); }

// Clamping comes before the comparison: at 1.0, a request for 1.5 becomes 1.0 and changes nothing.
// The event is the one that SetMusic raises, so a listener has to look at both the switch and the
// factor.
void GameSettings::SetMusicFactor(float factor) {
  Change(MUSIC_FACTOR, musicFactor, Math::Clamp01(factor), ON_APPLY_MUSIC);
}

void GameSettings::SetSoundFactor(float factor) {
  Change(SOUND_FACTOR, soundFactor, Math::Clamp01(factor), ON_APPLY_SOUND);
}

void GameSettings::SetVoiceFactor(float factor) {
  Change(VOICE_FACTOR, voiceFactor, Math::Clamp01(factor), ON_APPLY_VOICE);
}

void GameSettings::SetJoystickMode(int mode) {
  if (mode >= 0 && mode <= 2) Change(JOYSTICK_KEY, joystickMode, mode, ON_APPLY_JOYSTICK_MODE);
}

void GameSettings::SetQuality(int level) {
  if (level >= GameQuality::Low && level <= GameQuality::High) Change(QUALITY_KEY, quality, level, ON_APPLY_QUALITY);
}

void GameSettings::SetHighFrameRate(bool enabled) { Change(HIGH_FRAME_RATE, highFrameRateEnabled, enabled); }

void GameSettings::SetMapIndicator(bool enabled) { Change(MAP_INDICATOR_KEY, mapIndicator, enabled); }

void GameSettings::SetFriendSkillFxEnabled(bool enabled) { Change(FRIEND_SKILL_FX, friendSkillFxEnabled, enabled); }

void GameSettings::SetIgnoreLowFPSTip(bool ignore) { Change(IGNORE_LOW_FPS_TIP, ignoreLowFPSTip, ignore); }

}  // namespace quillmoor
