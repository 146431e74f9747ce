#pragma once

#include "foundation/settings/game_global_settings.hpp"

namespace quillmoor {

/// One group of the global settings, or its defaults in a scene that has none.
template <class Options>
const Options& DesignerOptions(Options GameGlobalSettings::* group) {
  static const Options& defaults = *new Options;
  return GameGlobalSettings::Instance ? (*GameGlobalSettings::Instance).*group : defaults;
}

}  // namespace quillmoor
