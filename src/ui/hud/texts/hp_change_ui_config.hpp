#pragma once

#include <map>
#include <string>

#include "ui/hud/texts/hp_change_args.hpp"

namespace quillmoor {

/// The style of the HUD's floating texts.
struct HPChangeUIConfig {
  struct FontSize {
    int normal = 48;
    int crit = 72;
    int specialAtk = 72;
    int buff = 50;
  };

  /// As "RRGGBB".
  struct TextColorCode {
    std::string common = "FFFFFF";
    std::string treat = "00FF00";
    std::string playerDamage = "FF0000";
    std::string playerAttack = "FFFFFF";
    std::string playerCrit = "FFFF00";
    std::string petAttack = "FFA500";
    std::string playerBreakAttack = "FFFF00";
    std::string playerBackAttack = "FFFF00";
    std::string playerPropertyUpAttack = "FFFF00";
    std::string playerPropertyDownAttack = "FFFF00";
    std::string playerSP = "0000FF";
    std::string playerTP = "00FFFF";
  };

  /// Fills `textColors` from `colorCodeText`. `Ignore` gets no entry.
  void Cache();

  FontSize fontSize;
  TextColorCode colorCodeText;
  std::map<HPChangeValueType, std::string> textColors;
};

}  // namespace quillmoor
