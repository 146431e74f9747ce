/*
 * Registers the JSON containers, logging, time and application functions as script globals. JSON
 * values stay `JsonObject` and `JsonArray` in a script until it asks for `ToTable`, which copies
 * them recursively into plain tables. The other tables mostly forward straight to static engine
 * functions.
 */
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/host/application.hpp"
#include "engine/script/binding.hpp"

namespace engine {
namespace {

/// JSON containers as plain tables, all the way down.
Value DeepTable(const Value& value, int depth) {
  // Anything but a container is a leaf and is returned as it is, at whatever depth.
  if (!value.IsObject() && !value.IsArray()) return value;
  // Bounds the recursion. The outermost container has depth 0, so exactly `kMaxJsonDepth`
  // containers may lie inside one another.
  if (depth == kMaxJsonDepth) throw JsonError("The JSON value nests too deep to become a table");

  TableContents table;
  if (value.IsArray()) {
    for (const Value& element : value.As<JsonArray&>()) table.elements.push_back(DeepTable(element, depth + 1));
  } else {
    // Members become keyed entries, whereas array elements go to the list part, which counts from
    // 1: element 0 of a JSON array is at index 1 of the table.
    for (const auto& [key, member] : value.As<JsonObject&>())
      table.entries.emplace_back(key, DeepTable(member, depth + 1));
  }
  return Value(std::move(table));
}

// Hides the depth, so that one function can be bound both as a method of the containers and as
// `Json.ToTable`.
Value ToTable(const Value& json) { return DeepTable(json, 0); }

Value& ElementAt(JsonArray& array, int index) {
  // The index stays signed here, so a negative one is caught before the cast would turn it into a
  // huge position. An index equal to the size is refused too: writing never lengthens the array,
  // only `Add` does.
  if (index < 0 || index >= std::ssize(array)) throw std::out_of_range(Format("The array has no element {0}", index));
  return array[static_cast<std::size_t>(index)];
}

}  // namespace

// `object.key` reads and writes a member; `Get` also reaches the keys that are spelt like these functions.
SCRIPT_CLASS(JsonObject) {
  type.Constructor<JsonObject>()
      .Property("Count", &JsonObject::size)
      .Function("__get", &JsonObject::Get)
      .Function("__set", &JsonObject::Set)
      .Function("Get", &JsonObject::Get)
      .Function("Set", &JsonObject::Set)
      .Function("ContainsKey", &JsonObject::Contains)
      .Function("Remove", &JsonObject::Remove)
      .Function("ToTable", &ToTable);
}

// `array[i]` counts from 0.
SCRIPT_CLASS(JsonArray) {
  // The two `__get` overloads are told apart by the key: a number reaches an element and throws
  // when out of range, while a string gives nil. `__len` accepts further arguments because Lua
  // passes it more than the operand.
  type.Constructor<JsonArray>()
      .Property("Count", [](const JsonArray& array) { return array.size(); })
      .Function("__len", [](const JsonArray& array, ScriptRest) { return array.size(); })
      .Function("__get", [](JsonArray& array, int index) -> Value { return ElementAt(array, index); })
      .Function("__get", [](const JsonArray&, std::string_view /* an unknown member */) { return Value(); })
      .Function("__set", [](JsonArray& array, int index, const Value& value) { ElementAt(array, index) = value; })
      .Function("Add", [](JsonArray& array, const Value& value) { array.push_back(value); })
      .Function("ToTable", &ToTable);
}

SCRIPT_TABLE(Json) { type.Function("Parse", &ParseJson).Function("Print", &ToJson).Function("ToTable", &ToTable); }

SCRIPT_ENUM(LogLevel);

SCRIPT_TABLE(Log) {
  // Taking a `Value` lets a script log anything, nil included, without converting it first.
  type.Function("Info", [](const Value& message) { Log::Info(message.ToString()); })
      .Function("Warning", [](const Value& message) { Log::Warning(message.ToString()); })
      .Function("Error", [](const Value& message) { Log::Error(message.ToString()); });
}

SCRIPT_TABLE(Time) {
  // Only `scale` and `targetFrameRate` come with a setter.
  type.Property("delta", &Time::Delta)
      .Property("now", &Time::Now)
      .Property("unscaledDelta", &Time::UnscaledDelta)
      .Property("unscaledNow", &Time::UnscaledNow)
      .Property("sinceSceneLoad", &Time::SinceSceneLoad)
      .Property("frameCount", &Time::FrameCount)
      .Property("scale", &Time::Scale, &Time::SetScale)
      .Property("physicsStep", &Time::PhysicsStep)
      .Property("targetFrameRate", &Time::TargetFrameRate, &Time::SetTargetFrameRate)
      .Property("real", &Time::Monotonic)
      .Property("utcMilliseconds", &Time::UtcMilliseconds);
}

SCRIPT_TABLE(Application) {
  // The 0 is the default for the argument of `Quit`, so a script may call it with none.
  type.Property("version", &Application::Version)
      .Property("identifier", &Application::Identifier)
      .Property("isHeadless", &Application::IsHeadless)
      .Function("Quit", &Application::Quit, 0)
      .Function("OpenUrl", &Application::OpenUrl);
}

}  // namespace engine
