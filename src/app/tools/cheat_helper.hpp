#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/format.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {
class FightableCharacter;
}

/// The switches of the scripts' developer menu, mostly for finding out what a frame spends its time on.
namespace quillmoor::CheatHelper {

inline bool enableSkillShow = true;

void EnableGameLogic(bool enabled);
void EnableAnimation(bool enabled);
/// Switching back on restores only the renderers that were on at first.
void EnableMeshRenderer(bool enabled);
void EnableSkinnedMeshRenderer(bool enabled);
void EnableRealtimeShadow(bool enabled);
/// The living ones.
void EnablePlayers(bool enabled);
void EnableNewBloom(bool enabled);
void EnablePlanarReflection(bool enabled);
/// Silences everything but errors, so that logging does not distort the figures.
void EnablePerformanceDebug(bool enabled);

void ShowMessage(std::string_view text);
template <class... Args>
void ShowMessageFormat(std::string_view format, const Args&... args) {
  ShowMessage(Format(format, args...));
}
/// A value of 0 leaves the table as it is.
void SetAttribute(const ScriptTable& lt, std::string_view attr, float val);

// A client that players get has no cheat keys, and tells nothing about its fighters.
inline void CheckCommonCheatKeys() {}
inline void CheckAllCheatingKeys() {}
inline std::optional<std::string> BuildAttributesInfo(const FightableCharacter&) { return std::nullopt; }
inline std::optional<std::string> BuildStatesInfo(const FightableCharacter&) { return std::nullopt; }
ScriptTable BuildBuffTable(const FightableCharacter& character);

}  // namespace quillmoor::CheatHelper
