/*
 * Exercises the bridge between C++ classes and Lua: a few small types are described and bound,
 * then short chunks use them, and the tests compare results, error texts and the state left on the
 * C++ side. Descriptions come first and script bindings build on them, as Door does when it takes
 * over its described fields. The fixture registers the bindings and publishes a fresh Door as the
 * global door, so a test starts with one live object that both sides share. Door::count is static
 * and keeps its value from one test to the next.
 */
#include "engine/script/binding.hpp"

#include <map>

#include "engine/core/json.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/script/interpreter_fixture.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Lock {
  int pins = 3;
};

// Neither described nor bound, so a script can only carry it around: Probe.Teeth reads it back as
// a Key, whereas indexing it from Lua gives nil.
struct Key {
  int teeth = 0;
};

class Door : public Component {
 public:
  // Open skips to 4 so that Door.State.Open in a script shows the enumerator's value; its position
  // would be 1.
  enum class State { Closed, Open = 4 };

  virtual std::string Describe() const { return "door"; }
  // The angle and the length are added before the cast cuts off the fraction. With force 1 and the
  // bound defaults, 10 and "abc", that is 1 + int(10 + 3) = 14.
  int Push(int force, float angle, std::string_view who) { return force + static_cast<int>(angle + who.size()); }
  std::pair<bool, std::string> TryOpen() { return {false, "locked"}; }

  State state = State::Closed;
  Lock lock;
  Vector3 hinge;
  std::vector<int> codes;
  Ref<Door> twin;
  // One byte wide, so 256 is the first value above its range; a script that assigns it gets an
  // error, not a wrapped 0.
  std::uint8_t dents = 0;
  Delegate<int(int)> toll;
  Event<int> knocked;

  static inline int count = 0;
};
ENGINE_ENUM(Door::State, Closed, Open);

/// Not bound, but between two classes that are.
class HeavyDoor : public Door {};

// The private override is still reached through Door's public virtual, so a script that calls the
// bound Door::Describe gets "gate" from this class.
class Portcullis : public HeavyDoor {
  std::string Describe() const override { return "gate"; }
};

ENGINE_RECORD(Lock) { type.Field("pins", &Lock::pins); }
ENGINE_TYPE(Door, Component) {
  type.Field("state", &Door::state).Field("lock", &Door::lock).Field("hinge", &Door::hinge);
  type.Field("codes", &Door::codes).Field("twin", &Door::twin).Field("dents", &Door::dents);
}
// Described but without a SCRIPT_CLASS: scripts see such an object with Door's members, and the
// chain from Portcullis to Door stays unbroken.
ENGINE_TYPE(HeavyDoor, Door) {}
ENGINE_TYPE(Portcullis, HeavyDoor) {}

// The derived class stands before its base Door here, and its dotted name puts it into a table of
// its own, so scripts reach it as Castle.Gate.
SCRIPT_CLASS(Portcullis) {
  type.Name("Castle.Gate").Function("Raise", [](Portcullis&) { return true; });
}
SCRIPT_CLASS(Door) {
  // Takes over the six described fields, state to dents, so only the rest is named here. The
  // values after Door::Push fill its last parameters when a script leaves them out or passes nil:
  // 10 for the angle and "abc" for the text.
  type.DescribedFields()
      .Function("Describe", &Door::Describe)
      .Function("Push", &Door::Push, 10, "abc")
      .Function("TryOpen", &Door::TryOpen)
      .Field("toll", &Door::toll)
      .Field("knocked", &Door::knocked)
      .Field("count", &Door::count)
      .Constant("Width", 2.5);
}
SCRIPT_CLASS(Lock) { type.Constructor<Lock>().Field("pins", &Lock::pins); }
SCRIPT_ENUM(Door::State);

SCRIPT_TABLE(Probe) {
  type.Function("Pick", [](int) { return "int"; })
      .Function("Pick", [](float) { return "float"; })
      .Function("Pick", [](std::string_view) { return "text"; })
      .Function("Pick", [](Component&) { return "component"; })
      .Function("Pick", [](Door&) { return "door"; })
      .Function("Pick", [](int, const ScriptTable&) { return "two"; })
      .Function("Int", [](int number) { return number; })
      .Function("Maybe", [](std::optional<std::string> text) { return text.value_or("none"); })
      .Function("Count", [](int, ScriptRest rest) { return rest.size(); })
      .Function("Reverse", [](Bytes bytes) { return Bytes(bytes.rbegin(), bytes.rend()); })
      .Function("Sum", [](std::span<const int> list, std::map<std::string, int> map) { return list[1] + map["a"]; })
      .Function("MakeKey", [](int teeth) { return Key{teeth}; })
      .Function("Teeth", [](const Key& key) { return key.teeth; })
      .Function("IsAlive", [](Ref<Door> door) { return static_cast<bool>(door); });
}

class Binding : public InterpreterFixture {
 protected:
  // Members are initialised before this body and the base before them, so the bindings are
  // registered and door exists when it becomes a global.
  Binding() { lua.Globals().Set("door", door); }

  const Ref<Door> door = Make<Door>("Front");
};

TEST_F(Binding, CallsConvertArgumentsAndResults) {
  // Push(door, 1.9, 0, nil) cuts 1.9 down to 1 and takes "abc" for nil: 1 + int(0 + 3) = 4. A rest
  // parameter counts a nil in the middle, hence 5 for 2, nil, 4, 5, 6. Reverse shows that a zero
  // byte doesn't end a string, and Sum reads C++ index 1 of the list, 20, plus 3.
  for (const char* truth : {
           "door:Push(1, 2, '') == 3",
           "door:Push(1) == 14 and door:Push(1, nil, 'x') == 12",
           "Door.Push(door, 1.9, 0, nil) == 4",
           "select(2, door:TryOpen()) == 'locked'",
           "Probe.Int(-2.9) == -2 and Probe.Int(2147483647) == 2147483647",
           "Probe.Maybe() == 'none' and Probe.Maybe('') == ''",
           "Probe.Count(1) == 0 and Probe.Count(1, 2, nil, 4, 5, 6) == 5",
           R"(Probe.Reverse('a\0b') == 'b\0a')",
           "Probe.Sum({1, 20}, {a = 3}) == 23",
           "Probe.Teeth(Probe.MakeKey(5)) == 5 and Probe.MakeKey(5).teeth == nil",
           "Door.Width == 2.5 and Door.State.Open == 4 and Lock().pins == 3",
       }) {
    EXPECT_TRUE(lua.Evaluate<bool>(Format("return {0}", truth))) << truth;
  }
}

TEST_F(Binding, OverloadsAreChosenByCountThenKindThenClass) {
  const auto picks = lua.Evaluate<std::vector<std::string>>(R"(
    local P = Probe.Pick
    return {P(2), P(2.5), P("2"), P(nil), P(door), P(door.transform), P(1, nil)})");
  // The count decides first, so only the last call gives "two". A whole 2 goes to int and 2.5 to
  // float, while "2" stays text although Lua could turn it into a number. A Door picks the Door
  // overload even though Component is declared before it; a Transform has only Component to match.
  EXPECT_THAT(picks, ElementsAre("int", "float", "text", "text", "door", "component", "two"));
}

TEST_F(Binding, WrongArgumentsAreScriptErrors) {
  // The receiver counts as argument 1, so 'hard' in door:Push('hard') is argument 2. A wrong kind
  // names the argument, but a wrong count lists the kinds that were passed. 2147483648 is one more
  // than a 32-bit int holds, and 0/0 is NaN, which has no integer value.
  const std::pair<const char*, const char*> cases[] = {
      {"door:Push('hard')", "chunk:1: bad argument #2 to Door.Push (int expected, got string)"},
      {"door.Push(1, 2)", "bad argument #1 to Door.Push (Door expected, got number)"},
      {"Door.Describe(door.transform)", "Door expected, got Transform"},
      {"Door.Describe(io.stdout)", "Door expected"},
      {"door:Push()", "Door.Push cannot be called with (Door)"},
      {"Probe.Int(1, 2)", "Probe.Int cannot be called with (number, number)"},
      {"Probe.Pick(true)", "Probe.Pick cannot be called with (boolean)"},
      {"Probe.Int(2147483648)", "out of the integer's range"},
      {"Probe.Int(0/0)", "out of the integer's range"},
      {"Probe.Teeth(nil)", "Key expected, got nil"},
      {"Probe.Sum({1, 'x'}, {})", "number expected, got string"},
      {"door.dents = 256", "out of the integer's range"},
      {"door.twin = door.transform", "Door expected, got Transform"},
      {"door.colour = 1", "chunk:1: Door has no writable member 'colour'"},
      {"Time.delta = 1", "Time has no writable member 'delta'"},
  };
  for (const auto& [chunk, message] : cases) EXPECT_THAT(ErrorOf(chunk), HasSubstr(message)) << chunk;
}

TEST_F(Binding, FieldsAreReadAndWrittenInPlace) {
  // door.lock refers into the door, so the write lands there: 3 + 1 = 4. door.hinge is handed out
  // by value, so x stays 1. Lua counts from 1, so codes[2] is 5, which goes on into the static
  // count.
  lua.DoString(R"(
    door.state = Door.State.Open
    door.lock.pins = door.lock.pins + 1
    door.hinge = Vector3(1, 2, 3)
    door.hinge.x = 9  -- a copy
    door.codes = {4, 5}
    door.twin = door
    Door.count = door.codes[2]
    lock = door.lock)");
  EXPECT_EQ(door->state, Door::State::Open);
  EXPECT_EQ(door->lock.pins, 4);
  EXPECT_EQ(door->hinge.x, 1);
  EXPECT_EQ(door->twin, door);
  EXPECT_EQ(Door::count, 5);

  DestroyImmediate(door);
  Step();
  // The lock that the script kept is part of the door, so once the door is gone a read must raise
  // an error and not touch its memory.
  EXPECT_THAT(ErrorOf("return lock.pins"), HasSubstr("destroyed object"));
}

TEST_F(Binding, ObjectsArriveAsTheirMostDerivedClassAndAsThemselves) {
  const Ref<Component> gate = Make<Portcullis>("Back");
  lua.Globals().Set("gate", gate);
  lua.Globals().Set("heavy", Make<HeavyDoor>());
  // gate is set through a Ref<Component>, yet Raise is found, so the object's real class decides
  // its members. Lua compares table keys by raw identity, so the seen lookups succeed only if the
  // same object gives the same Lua value each time, whichever way it is fetched.
  EXPECT_EQ(ErrorOf(R"(
    assert(gate:Raise() and gate:Describe() == "gate" and gate.name == "Back")
    assert(heavy.Raise == nil and heavy:Describe() == "door")
    local seen = {[gate] = true}
    assert(seen[gate.object:GetComponent(Castle.Gate)] and seen[gate:GetComponent("Door")])
    assert(gate ~= door and gate:GetComponent("NoSuchClass") == nil))"),
            "");
}

TEST_F(Binding, ScriptMayHoldAnObjectPastItsDestruction) {
  Destroy(door->GetObject());
  Step(2);
  // A dead object passed in anew arrives as nil. The older global door remains a value: methods
  // and fields raise errors on it, IsAlive says false, a Ref<Door> parameter receives it as empty,
  // and Object.Destroy accepts it quietly.
  lua.Globals().Set("again", door);
  EXPECT_THAT(ErrorOf("door:Describe()"), HasSubstr("Door expected, got destroyed object"));
  EXPECT_THAT(ErrorOf("return door.state"), HasSubstr("destroyed object"));
  EXPECT_EQ(
      ErrorOf("assert(again == nil and not Object.IsAlive(door) and not Probe.IsAlive(door)) Object.Destroy(door)"),
      "");
}

TEST_F(Binding, ScriptsKeepAssetsCountedUntilCollected) {
  lua.Globals().Set("held", door->GetObject());
  EXPECT_EQ(door->GetObject().GetHoldCount(), 1u);
  lua.DoString("held = nil");
  // Clearing the global only makes the value unreachable; its hold on the object ends when the
  // collector finalises it, so the count falls to 0 after this call and not before.
  lua.CollectGarbage();
  EXPECT_EQ(door->GetObject().GetHoldCount(), 0u);
}

TEST_F(Binding, CallbacksCrossBothWaysAndKeepTheirIdentity) {
  const Delegate<int(int)> twice = [](int coins) { return coins * 2; };
  door->toll = twice;
  // 4 * 2 + 1 * 2 = 10. The surplus 'extra' is dropped here, whereas a bound function such as
  // Probe.Int refuses an argument too many.
  EXPECT_EQ(lua.Evaluate<int>("native = door.toll; return native(4) + native(1, 'extra')"), 10);

  // Neither side wraps its own callables again on the way back: Lua gets the very function it
  // stored, and below, native written back compares equal to twice. Calling free from C++ yields 0
  // because it returns nothing.
  lua.DoString("function free() end; door.toll = free; assert(door.toll == free)");
  EXPECT_EQ(door->toll(3), 0);
  lua.DoString("door.toll = native");
  EXPECT_EQ(door->toll, twice);
  lua.DoString("door.toll = nil");
  EXPECT_FALSE(door->toll);
}

TEST_F(Binding, EventsCanBeAddedToAndTakenFrom) {
  int heardNatively = 0;
  const Delegate<void(int)> native = [&](int knocks) { heardNatively += knocks; };
  door->knocked += native;
  lua.DoString(R"(
    heard = ""
    function a(n) heard = heard .. "a" .. n end
    function b(n) heard = heard .. "b" .. n end
    door.knocked = door.knocked + a + b)");
  door->knocked(1);
  lua.DoString("door.knocked = door.knocked - a; door.knocked(2)");
  door->knocked -= native;
  door->knocked(3);

  // Knock 1 reaches a and b, knock 2 only b and the native listener, knock 3 only b. The native
  // sum is 1 + 2 = 3, so that listener survived both times the script read, changed and reassigned
  // the event.
  EXPECT_EQ(lua.Evaluate<std::string>("return heard"), "a1b1b2b3");
  EXPECT_EQ(heardNatively, 3);
}

TEST_F(Binding, JsonContainersStayShared) {
  const Value message = ParseJson(R"({"hp":3,"drops":[{"id":7}]})");
  lua.Globals().Set("message", message);
  // The script works on the very containers that message holds, with C++ indexes from 0: hp
  // becomes 3 + 7 + 1 = 11, and Add grows the array seen from C++. ToTable gives a Lua table
  // instead, which counts from 1.
  lua.DoString(R"(
    message.hp = message.hp + message.drops[0].id + #message.drops
    message.drops:Add("x")
    assert(message.missing == nil and message:ToTable().drops[1].id == 7))");
  EXPECT_EQ(ToJson(message), R"({"hp":11,"drops":[{"id":7},"x"]})");
  EXPECT_THAT(ErrorOf("return message.drops[2]"), HasSubstr("no element 2"));
}

TEST_F(Binding, ScriptsBuildAndMoveSceneObjects) {
  // The door ends at (0, 2, 0) - (1, 0, 0) = (-1, 2, 0). Turned 90 degrees about y, the handle's
  // offset (0, 0, 3) points along x, which puts it at (2, 2, 0). Front and Handle carry a Door
  // each, and the inactive copy of both brings the full count from 2 to 4.
  lua.DoString(R"(
    local handle = SceneObject("Handle", door.transform)
    door.transform.position = Vector3.up * 2 + -Vector3(1, 0, 0)
    door.transform.rotation = Quaternion.Euler(0, 90, 0)
    local offset = Vector3.zero
    offset.z = 3
    handle.transform.localPosition = offset
    assert(Vector3.zero.z == 0 and handle.transform.position == Vector3(2, 2, 0))
    handle:AddComponent(Door)
    door.object:Instantiate():SetActive(false)
    assert(#SceneObject.FindComponents(Door) == 2 and #SceneObject.FindComponents(Door, true) == 4))");
  EXPECT_TRUE(SceneObject::Find("Front/Handle")->GetComponent<Door>());
}

}  // namespace
}  // namespace engine
