/*
 * Drives the scripts' per-frame listeners. Attach runs a Lua chunk that creates the beats as
 * globals and returns one raising function for each; the component's ticks then call these with
 * the frame's delta.
 */
#include "engine/script/script_looper.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/script/interpreter.hpp"

namespace engine {
namespace {

// Add calls Remove first, which both prevents duplicates and replaces the list, so the append
// cannot reach a beat under way. The `removed` mark covers the opposite case: if A removes B
// during a beat, the old list still holds B but skips it.
constexpr std::string_view kBeats = R"lua(
local report = ...
local ipairs, traceback, xpcall = ipairs, debug.traceback, xpcall

local function newBeat()
  local beat, listeners = {}, {}

  -- Changes go to a copy, so a beat under way keeps its list.
  function beat:Remove(callback, receiver)
    local kept = {}
    for _, listener in ipairs(listeners) do
      if listener.callback == callback and listener.receiver == receiver then
        listener.removed = true
      else
        kept[#kept + 1] = listener
      end
    end
    listeners = kept
  end

  function beat:Add(callback, receiver)
    assert(type(callback) == "function", "a beat's listener must be a function")
    self:Remove(callback, receiver)
    listeners[#listeners + 1] = {callback = callback, receiver = receiver}
  end

  local function call(listener, deltaTime)
    if listener.removed then return true end
    if listener.receiver == nil then return xpcall(listener.callback, traceback, deltaTime) end
    return xpcall(listener.callback, traceback, listener.receiver, deltaTime)
  end

  return beat, function(deltaTime)
    for _, listener in ipairs(listeners) do
      local ok, message = call(listener, deltaTime)
      if not ok then report(tostring(message)) end
    end
  end
end

local update, lateUpdate, physics
UpdateBeat, update = newBeat()
LateUpdateBeat, lateUpdate = newBeat()
PhysicsBeat, physics = newBeat()
return {update = update, lateUpdate = lateUpdate, physics = physics}
)lua";

void Raise(const ScriptFunction& beat) {
  // Before Attach the handles are empty, and calling an empty one would throw.
  if (beat) beat.Call(Time::Delta());
}

}  // namespace

ENGINE_TYPE(ScriptLooper, Component) {}

void ScriptLooper::Attach(Interpreter& interpreter) {
  const Delegate<void(std::string_view)> report = [](std::string_view error) {
    Log::Write(LogLevel::Exception, error);
  };
  // `report` reaches the chunk as `...`. Each Attach creates new, empty beats, so listeners added
  // to earlier ones are no longer raised from here.
  const auto beats = interpreter.Compile(kBeats, "[beats]").Call<ScriptTable>(report);
  update_ = beats.Get<ScriptFunction>("update");
  lateUpdate_ = beats.Get<ScriptFunction>("lateUpdate");
  physics_ = beats.Get<ScriptFunction>("physics");
}

void ScriptLooper::PhysicsTick() { Raise(physics_); }
void ScriptLooper::Tick() { Raise(update_); }
void ScriptLooper::LateTick() { Raise(lateUpdate_); }

}  // namespace engine
