#pragma once

#include "engine/animation/cutscene.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Plays the opening cutscene when the scripts ask. The music is silent for as long as this exists.
class HeadVideo : public Component {
 public:
  void Created() override;
  void Destroyed() override;

  Ref<Cutscene> cutscene;  ///< When not set, the first one below.

 private:
  void OnStartHeadVideo();
  void OnFinished();

  bool lastBGMSetting_ = false;
  bool hasCutscene_ = false;
};

}  // namespace quillmoor
