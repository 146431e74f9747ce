#pragma once

#include <string_view>

/// The layers that the game uses. Which index each has, and which collide, is up to the package's settings.
namespace quillmoor::GameLayer {

namespace Name {
inline constexpr char Default[] = "Default";
inline constexpr char PlayerRush[] = "PlayerRush";
inline constexpr char Float[] = "Float";
inline constexpr char Player[] = "Player";
inline constexpr char SelfPlayer[] = "SelfPlayer";
inline constexpr char Monster[] = "Monster";
inline constexpr char Pet[] = "Pet";
inline constexpr char GPE[] = "GPE";
inline constexpr char GPEBreakable[] = "GPEBreakable";
inline constexpr char Pickable[] = "Pickable";
inline constexpr char AttackBox[] = "AttackBox";
inline constexpr char AttackBoxGPE[] = "AttackBoxGPE";
inline constexpr char Ground[] = "Ground";
inline constexpr char Scene[] = "Scene";
inline constexpr char Wall[] = "Wall";
inline constexpr char CameraBlock[] = "CameraBlock";
inline constexpr char Death[] = "Death";
inline constexpr char UI[] = "UI";
inline constexpr char UIAvatar[] = "UIAvatar";
inline constexpr char UIDebug[] = "UIDebug";
inline constexpr char Cutscene[] = "Cutscene";
}  // namespace Name

/// Layer indices, looked up on every call; -1 for a layer that the package lacks.
namespace ID {
int Of(std::string_view name);

inline int Default() { return Of(Name::Default); }
inline int PlayerRush() { return Of(Name::PlayerRush); }
inline int Float() { return Of(Name::Float); }
inline int Player() { return Of(Name::Player); }
inline int SelfPlayer() { return Of(Name::SelfPlayer); }
inline int Monster() { return Of(Name::Monster); }
inline int Pet() { return Of(Name::Pet); }
inline int GPE() { return Of(Name::GPE); }
inline int GPEBreakable() { return Of(Name::GPEBreakable); }
inline int Pickable() { return Of(Name::Pickable); }
inline int AttackBox() { return Of(Name::AttackBox); }
inline int AttackBoxGPE() { return Of(Name::AttackBoxGPE); }
inline int Ground() { return Of(Name::Ground); }
inline int Scene() { return Of(Name::Scene); }
inline int Wall() { return Of(Name::Wall); }
inline int CameraBlock() { return Of(Name::CameraBlock); }
inline int Death() { return Of(Name::Death); }
inline int UI() { return Of(Name::UI); }
inline int UIAvatar() { return Of(Name::UIAvatar); }
inline int UIDebug() { return Of(Name::UIDebug); }
inline int Cutscene() { return Of(Name::Cutscene); }
}  // namespace ID

/// The mask of one layer. Only the low five bits count, so a missing layer gives bit 31.
constexpr int MB(int layer) { return static_cast<int>(1u << (layer & 31)); }

namespace Bit {
inline int AllUIs() { return MB(ID::UI()) | MB(ID::UIAvatar()) | MB(ID::UIDebug()); }
/// What a planar reflection never shows.
inline int InvalidToPlanarRef() { return AllUIs() | MB(ID::Cutscene()); }
}  // namespace Bit

}  // namespace quillmoor::GameLayer
