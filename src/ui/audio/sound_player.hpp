#pragma once

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class FmodAudioSource;

/// Something with an audio source of its own, such as a character.
class ISoundPlayer {
 public:
  virtual Ref<FmodAudioSource> GetAudioSource() = 0;

 protected:
  ~ISoundPlayer() = default;
};

}  // namespace quillmoor
