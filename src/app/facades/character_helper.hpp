#pragma once

#include <string_view>

#include "characters/player/player.hpp"
#include "rooms/room/room_static.hpp"

/// What the scripts call to act on the characters of the current room. It has no rules of its own: it finds the
/// character that is meant and passes the request on. One that is missing, or of another kind, means that nothing
/// happens and the answer is the neutral value. Each character_helper_*.cpp holds and binds one group of members.
namespace quillmoor::CharacterHelper {

template <class T = Character>
Ref<T> Named(std::string_view name) {
  return Cast<T>(RoomStatic::GetCharacter(name));
}

template <class T = Character>
Ref<T> On(Ref<SceneObject> object) {
  return object ? object->GetComponent<T>() : nullptr;
}

inline Ref<SceneObject> ObjectOf(Ref<Component> component) { return component ? &component->GetObject() : nullptr; }

/// The action runs on arrival, or at once when there is no way to go.
void MoveToNPC(std::string_view name, std::string_view npcName, Delegate<void()> action, bool toHome);
void StopMove(std::string_view name);

}  // namespace quillmoor::CharacterHelper
