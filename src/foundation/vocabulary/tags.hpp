#pragma once

namespace quillmoor {

namespace Tags {
inline constexpr char player[] = "Player";
}  // namespace Tags

/// Tags of scene objects.
namespace GameTag {
inline constexpr char Player[] = "Player";
inline constexpr char SceneMusic[] = "SceneMusic";
}  // namespace GameTag

/// Keys of the localisation table that native code shows.
namespace LocalizationID {
inline constexpr char UIBattlePVE_KillBonus[] = "UIBattlePVE_KillBonus";
inline constexpr char UIBattle_TreasureBoxTip_Locked[] = "UIBattle_TreasureBoxTip_Locked";
inline constexpr char UIBattle_TreasureBoxTip_Openable[] = "UIBattle_TreasureBoxTip_Openable";
}  // namespace LocalizationID

}  // namespace quillmoor
