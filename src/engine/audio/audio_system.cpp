/*
 * Owns the output device, the loaded banks with their events, and the slots in which sound
 * instances live. Loading a bank enters its events under their paths; CreateInstance looks a path
 * up and puts a Playback into a slot, and the caller gets a handle of slot index and serial that
 * Find turns back into the Playback. Update advances the playbacks and frees slots once they are
 * both released and stopped. The system works without a device too: events and instances exist,
 * but samples are not loaded.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/private/playback.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// Render passes the device's frames on without conversion, so both rates must agree.
static_assert(AudioSystem::kLoopbackRate == SoundDevice::kLoopbackRate);

struct Bank {
  int uses = 0;
  std::vector<std::shared_ptr<LoadedEvent>> events;
};

struct Slot {
  // Goes up with each instance placed here. If a handle holds serial 5 and the slot is reused, the
  // slot says 6 and the old handle finds nothing.
  std::uint32_t serial = 0;
  std::optional<Playback> playback;
};

std::unique_ptr<SoundDevice> OpenDevice(AudioOutput output) {
  return output == AudioOutput::Loopback ? SoundDevice::OpenLoopback() : SoundDevice::OpenSpeakers();
}

const FrameStep advanceSounds(FramePhase::Layout, [] { AudioSystem::Get().Update(Time::UnscaledDelta()); });
const FrameStep reset(FramePhase::Shutdown, [] { AudioSystem::Get().Reset(); });

}  // namespace

struct AudioSystem::State {
  AudioOutput output = AudioOutput::None;
  std::shared_ptr<SoundDevice> device;

  std::map<std::string, Bank, std::less<>> banks;
  // The keys are views into the events' own paths, kept valid by the shared pointer in the same
  // entry. Several banks may bring the same path, hence a multimap.
  std::multimap<std::string_view, std::shared_ptr<LoadedEvent>> events;  ///< Keyed by each event's own path.

  std::deque<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
};

AudioSystem::AudioSystem() : state_(std::make_unique<State>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() {
  // Never destroyed, so that handles stay harmless in static destructors.
  static auto& system = *new AudioSystem();
  return system;
}

bool AudioSystem::SetOutput(AudioOutput output) {
  // The playbacks are silenced but keep their slots, so handles stay valid across a change of
  // output.
  for (Slot& slot : state_->slots) {
    if (slot.playback) slot.playback->Silence();
  }
  state_->device.reset();
  state_->output = AudioOutput::None;
  if (output == AudioOutput::None) return true;

  state_->device = OpenDevice(output);
  if (!state_->device) {
    Log::Warning("No sound device could be opened; running without sound");
    return false;
  }
  // Set only once a device is open. After a failure the output stays None, and Render gives zeros.
  state_->output = output;

  // The mixer has a thread, which must be gone before its library is torn down.
  [[maybe_unused]] static const int closesAtExit = std::atexit([] { Get().SetOutput(AudioOutput::None); });
  return true;
}

void AudioSystem::Render(std::span<float> frames) {
  if (state_->output == AudioOutput::Loopback) return state_->device->Render(frames);
  std::ranges::fill(frames, 0.0f);
}

AudioResult AudioSystem::LoadBank(std::string_view name, std::string_view bytes, bool loadSamples) {
  if (!state_->banks.contains(name)) {
    // The bytes matter only for the first load of a name; a later one just adds a use. Decoding
    // comes before the map entry, so a damaged bank leaves nothing behind.
    auto content = SoundBank::Decode(bytes);
    if (!content) {
      Log::Error("The sound bank {0} is damaged", name);
      return AudioResult::DamagedBank;
    }

    Bank& bank = state_->banks[std::string(name)];
    for (SoundEvent& event : content->events) {
      const auto& loaded = bank.events.emplace_back(std::make_shared<LoadedEvent>(std::move(event)));
      state_->events.emplace(loaded->event().path, loaded);
    }
  }
  return RetainBank(name, loadSamples);
}

AudioResult AudioSystem::RetainBank(std::string_view name, bool loadSamples) {
  const auto found = state_->banks.find(name);
  if (found == state_->banks.end()) return AudioResult::BankNotFound;

  Bank& bank = found->second;
  ++bank.uses;
  if (loadSamples && state_->device) {
    for (const auto& event : bank.events) event->LoadSamples(state_->device);
  }
  return AudioResult::Ok;
}

AudioResult AudioSystem::UnloadBank(std::string_view name) {
  const auto found = state_->banks.find(name);
  if (found == state_->banks.end()) return AudioResult::BankNotFound;

  Bank& bank = found->second;
  // Each successful load or retain needs its own unload: after two loads, the first unload only
  // lowers the count to 1.
  if (--bank.uses > 0) return AudioResult::Ok;
  // Compares the event pointers and not the paths, so an equal path from another bank stays. It
  // must run before the bank, which owns the list compared against, is erased.
  std::erase_if(state_->events,
                [&](const auto& entry) { return std::ranges::find(bank.events, entry.second) != bank.events.end(); });
  state_->banks.erase(found);
  return AudioResult::Ok;
}

AudioSystem::Creation AudioSystem::CreateInstance(std::string_view path) {
  // Among events with equal paths this finds the one entered first, because a multimap keeps equal
  // keys in the order of insertion.
  const auto found = state_->events.lower_bound(path);
  if (found == state_->events.end() || found->first != path) return {AudioResult::EventNotFound, {}};
  return {AudioResult::Ok, CreateInstance(found->second)};
}

SoundInstance AudioSystem::CreateInstance(std::shared_ptr<LoadedEvent> event) {
  if (state_->freeSlots.empty()) {
    // With three slots, all in use, index 3 is listed as free and the slot is then added at that
    // index. A deque does not move its elements when it grows at the end.
    state_->freeSlots.push_back(static_cast<std::uint32_t>(state_->slots.size()));
    state_->slots.emplace_back();
  }

  SoundInstance instance;
  instance.slot_ = state_->freeSlots.back();
  state_->freeSlots.pop_back();

  Slot& slot = state_->slots[instance.slot_];
  instance.serial_ = ++slot.serial;
  slot.playback.emplace(std::move(event));
  return instance;
}

std::size_t AudioSystem::CountInstances() const { return state_->slots.size() - state_->freeSlots.size(); }

void AudioSystem::SetListener(Vector3 position, Vector3 forward, Vector3 up) {
  if (state_->device) state_->device->SetListener(position, forward, up);
}

void AudioSystem::Update(float seconds) {
  for (std::uint32_t index = 0; index < state_->slots.size(); ++index) {
    auto& playback = state_->slots[index].playback;
    if (!playback) continue;
    playback->Advance(seconds);
    // Both are needed: a released sound may still be playing, and a stopped one may be started
    // again through its handle.
    if (playback->released() && playback->state() == PlaybackState::Stopped) {
      playback.reset();
      state_->freeSlots.push_back(index);
    }
  }
}

// Ends every instance and forgets all banks, whatever their use counts. The free list is rebuilt
// from nothing, so that no index is listed twice.
void AudioSystem::Reset() {
  state_->events.clear();
  state_->banks.clear();
  // The slots stay, with their serials, so that no old handle can name a new instance.
  state_->freeSlots.clear();
  for (std::uint32_t index = 0; index < state_->slots.size(); ++index) {
    state_->slots[index].playback.reset();
    state_->freeSlots.push_back(index);
  }
}

const std::shared_ptr<SoundDevice>& AudioSystem::Device() const { return state_->device; }

// Gives null for an index out of range, an outdated serial, an empty slot or a released playback.
// A released sound can therefore play on while its handle no longer reaches it.
Playback* AudioSystem::Find(SoundInstance instance) {
  if (instance.slot_ >= state_->slots.size()) return nullptr;
  Slot& slot = state_->slots[instance.slot_];
  const bool valid = slot.serial == instance.serial_ && slot.playback && !slot.playback->released();
  return valid ? &*slot.playback : nullptr;
}

}  // namespace engine
