#pragma once

#include "support/room_test.hpp"

namespace quillmoor {

/// A `RoomTest` with a battle under way. In Lua, `note(...)` writes its arguments down as one line and answers true.
class StageTest : public RoomTest {
 protected:
  explicit StageTest(Sources sources = {}) : RoomTest(std::move(sources)) {
    RunLua(R"(notes = {}
              function note(...)
                local words = {...}
                for index, word in ipairs(words) do words[index] = tostring(word) end
                table.insert(notes, table.concat(words, ' '))
                return true
              end)");
  }

  /// As `InitRoom`, and then begins with the local hero at the origin.
  void Begin(std::string_view stage, std::string_view extras = "") {
    InitRoom(stage, extras);
    hero = MakeHero(kSelf, 1);
    Messenger::Broadcast("LoadingTasksAllDone");
    room->Begin();
    Step();
  }

  /// Notes each of these events with its one argument.
  void NoteEvents(std::initializer_list<const char*> events) {
    for (const char* event : events) {
      RunLua(Format("MessengerLuaHelper.AddListener('{0}', 1, function(value) note('{0}', value) end)", event));
    }
  }

  std::vector<std::string> TakeNotes() {
    auto notes = Eval<std::vector<std::string>>("notes");
    RunLua("notes = {}");
    return notes;
  }

  /// Also steps, so that the stage sees it there.
  void PutHero(Vector3 position) {
    RoomStatic::GetSelfPlayer()->moveAgent->TeleportSimple(position);
    Step(2);
  }

  bool IsOn(std::string_view name) const { return room->FindSceneObject(name, false)->IsActiveSelf(); }

  Ref<Player> hero;
};

}  // namespace quillmoor
