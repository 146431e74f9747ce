#pragma once

#include <string>
#include <string_view>

namespace quillmoor {

namespace GameQuality {
inline constexpr int Low = 0;
inline constexpr int Med = 1;
inline constexpr int High = 2;
inline constexpr int VeryHigh = 3;  ///< Known to the renderer, but not on offer to the user.
}  // namespace GameQuality

/// The user's preferences. Read the values directly. A setter stores a change at once and raises the event on which
/// the game applies it; assigning a value does neither.
class GameSettings {
 public:
  static constexpr int VERSION = 1;

  /// The key under which a preference of this name is stored.
  static std::string MakeKey(std::string_view name);

  /// Loads every preference, storing the default of those that are missing.
  static void Init();

  static void SetMusic(bool enabled);
  static void SetSound(bool enabled);
  static void SetVoice(bool enabled);

  // Factors are clamped to 0..1.
  static void SetMusicFactor(float factor);
  static void SetSoundFactor(float factor);
  static void SetVoiceFactor(float factor);

  // These two ignore a value outside 0..2.
  static void SetJoystickMode(int mode);
  static void SetQuality(int level);

  // These raise no event: their readers look when they need to.
  static void SetHighFrameRate(bool enabled);
  static void SetMapIndicator(bool enabled);
  static void SetFriendSkillFxEnabled(bool enabled);
  static void SetIgnoreLowFPSTip(bool ignore);

  static const std::string MUSIC_KEY;
  static const std::string SOUND_KEY;
  static const std::string VOICE_KEY;
  static const std::string SOUND_FACTOR;
  static const std::string MUSIC_FACTOR;
  static const std::string VOICE_FACTOR;
  static const std::string JOYSTICK_KEY;
  static const std::string QUALITY_KEY;
  static const std::string HIGH_FRAME_RATE;
  static const std::string MAP_INDICATOR_KEY;
  static const std::string IGNORE_LOW_FPS_TIP;
  static const std::string FRIEND_SKILL_FX;

  static inline bool enableMusic = false;
  static inline bool enableSound = false;
  static inline bool enableVoice = false;
  static inline float soundFactor = 0.0f;
  static inline float musicFactor = 0.0f;
  static inline float voiceFactor = 0.0f;
  static inline int joystickMode = 0;  ///< 0 fixed, 1 pinned, 2 following the finger.
  static inline int quality = GameQuality::Low;
  static inline bool highFrameRateEnabled = false;
  static inline bool mapIndicator = false;
  static inline bool ignoreLowFPSTip = false;
  static inline bool friendSkillFxEnabled = false;

  // Not stored; Init resets them.
  static inline bool playFX = false;     ///< When off, no visual effect is played.
  static inline bool fxUsePool = false;  ///< Effects come from the spawn pool instead of being copied afresh.
};

}  // namespace quillmoor
