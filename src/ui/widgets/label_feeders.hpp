#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
}

namespace quillmoor {

/// Fills the label of its object with an NPC text, which it asks the scripts for each time that it is enabled.
class NPCTextLoader : public Component {
 public:
  void Enabled() override;

  std::string textID;
};

/// A typewriter: reveals the text that its label had on creation, and later hides the object. It starts over each time
/// that it is enabled. Characters count in 16-bit units, so one outside the basic plane takes two steps.
class ShowTextLiterally : public Component {
 public:
  struct ShowInfo {
    int charIndexBegin = 0;
    int charIndexEnd = 0;   ///< Inclusive.
    float duration = 0.0f;  ///< The pause after each of these characters.
  };

  void Created() override;
  void Enabled() override;
  void Tick() override;

  // Seconds.
  float delayTime = 0.0f;
  float lifeTime = 2.0f;
  float showInterval = 0.1f;

  bool useAdvancedMode = false;  ///< The pauses come from the ranges; a character in none has no pause.
  std::vector<ShowInfo> advanedShowInfos;

 private:
  float PauseAfter(int position) const;

  Ref<Label> label_;
  std::string originalText_;
  float runningTime_ = 0.0f;
  int curLength_ = 0;
  float nextShowTime_ = 0.0f;
};

}  // namespace quillmoor
