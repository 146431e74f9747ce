/*
 * Gives the scripts a table of functions that act on whichever lobby or login is current, so that
 * they need not hold either object. Most lobby calls pass through one template, which drops them
 * when there is no lobby.
 */
#include "app/lobby/lobby.hpp"
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {
namespace {

/// Without a lobby nothing happens.
template <auto Method, class... Args>
void TellLobby(Args... args) {
  // The method's result is dropped, so a script that calls `EnablePoint` does not get the avatar's
  // place back.
  if (Lobby::current) std::invoke(Method, *Lobby::current, args...);
}

void PlayLoginAnimation(const ScriptFunction& onCompleted) {
  // Completion is reported even with no login to animate, so a script that waits for it can go on.
  if (!Login::current) return CommonExtern::SafeCall(onCompleted);
  Login::current->PlayAnimation(onCompleted);
}

}  // namespace

SCRIPT_TABLE(LobbyHelper) {
  type.Function("EnableContent", &TellLobby<&Lobby::EnableContent, bool>)
      .Function("EnableGyro", &TellLobby<&Lobby::EnableGyro, bool>)
      .Function("EnableAnimator", &TellLobby<&Lobby::EnableAnimator, bool>)
      .Function("ShowAvatar", &TellLobby<&Lobby::ShowAvatar, Ref<SceneObject>, std::string_view>)
      .Function("EnablePoint", &TellLobby<&Lobby::EnablePoint, std::string_view>)
      .Function("EnableBlur", [](bool enabled) {})  // Older scripts still call it.
      .Function("GetCameraRoot", [] { return Lobby::current ? Lobby::current->GetCameraRoot() : nullptr; })
      .Function("PlayLoginAnimation", &PlayLoginAnimation);
}

}  // namespace quillmoor
