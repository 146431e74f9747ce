/*
 * Joins Lua coroutines to engine tasks. A Lua chunk defines the global `Tasks` and receives a
 * table of native functions, each of which starts an engine task on the host for one kind of wait.
 * When that task's wait is over, it calls back into Lua, which resumes the coroutine.
 */
#include "engine/script/script_tasks.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"
#include "engine/script/interpreter.hpp"

namespace engine {
namespace {

// `wait` hands a closure to a native starter and then yields. If the wait ends before the yield,
// the coroutine is not yet suspended, so the closure sets `over` and the yield is skipped;
// otherwise nothing would resume it. `Stop` only marks a task, which `continue` then declines to
// resume, so a running task goes on until it next yields. The weak keys of `stopped` let finished
// coroutines be collected.
constexpr std::string_view kTasks = R"lua(
local native = ...
local create, resume, running, status, yield =
    coroutine.create, coroutine.resume, coroutine.running, coroutine.status, coroutine.yield
local stopped = setmetatable({}, {__mode = "k"})

local function continue(task, ...)
  if stopped[task] then return end
  local ok, message = resume(task, ...)
  if not ok then native.Report(debug.traceback(task, tostring(message))) end
end

local function wait(start, argument)
  local task, over = running(), false
  if not task then error("a wait needs a coroutine; use Tasks.Start", 3) end
  start(function()
    if status(task) == "suspended" then continue(task) else over = true end
  end, argument)
  if not over then yield() end
end

Tasks = {}

function Tasks.Start(body, ...)
  local task = create(body)
  continue(task, ...)
  return task
end

function Tasks.Stop(task) stopped[task] = true end
function Tasks.IsRunning(task) return not stopped[task] and status(task) ~= "dead" end

function Tasks.WaitFrame() wait(native.Frame) end
function Tasks.WaitEndOfFrame() wait(native.EndOfFrame) end
function Tasks.WaitPhysicsStep() wait(native.PhysicsStep) end
function Tasks.WaitSeconds(seconds) wait(native.Seconds, seconds) end
function Tasks.WaitUnscaledSeconds(seconds) wait(native.UnscaledSeconds, seconds) end

function Tasks.WaitUntil(condition)
  while not condition() do wait(native.Frame) end
end

function Tasks.WaitFor(work)
  if type(work) == "thread" then
    while Tasks.IsRunning(work) do wait(native.Frame) end
  else
    wait(native.Work, work)
  end
end
)lua";

using Continuation = Delegate<void()>;

// Both parameters are taken by value, so they live in the coroutine's frame for as long as the
// wait lasts.
template <class Awaitable>
Task<> ContinueAfter(Awaitable awaitable, Continuation continuation) {
  co_await awaitable;
  continuation();
}

/// A script function `(continuation, argument)` that starts the wait which `makeWait(argument)` describes.
template <class Argument, class MakeWait>
Delegate<void(Continuation, Argument)> Waiter(Component& host, MakeWait makeWait) {
  // `makeWait` is captured by copy because the delegate outlives this call; the host is held by
  // reference.
  return Guarded(&host, [&host, makeWait](Continuation continuation, Argument argument) {
    host.StartTask(ContinueAfter(makeWait(argument), std::move(continuation)));
  });
}

Task<> UntilEnded(TaskHandle task) { co_await task.Outcome(); }

// Not a coroutine itself: a reference parameter would dangle once the caller's argument is gone.
// The handle is instead copied into the frame of `UntilEnded`.
Task<> UntilDone(const Value& work) {
  if (work.Is<TaskHandle>()) return UntilEnded(work.As<TaskHandle>());
  return operator co_await(work.As<std::shared_ptr<AsyncOperation>>());
}

}  // namespace

void InstallScriptTasks(Interpreter& interpreter, Component& host) {
  const ScriptTable native = interpreter.NewTable();
  // Lua's `wait` passes nil as the argument of these three, hence a `Value` that the lambdas
  // ignore.
  native.Set("Frame", Waiter<Value>(host, [](const Value&) { return NextFrame(); }));
  native.Set("EndOfFrame", Waiter<Value>(host, [](const Value&) { return EndOfFrame(); }));
  native.Set("PhysicsStep", Waiter<Value>(host, [](const Value&) { return NextPhysicsStep(); }));
  native.Set("Seconds", Waiter<float>(host, &Seconds));
  native.Set("UnscaledSeconds", Waiter<float>(host, &UnscaledSeconds));
  native.Set("Work", Waiter<Value>(host, &UntilDone));
  native.Set("Report",
             Delegate<void(std::string_view)>([](std::string_view error) { Log::Write(LogLevel::Exception, error); }));
  interpreter.Compile(kTasks, "[tasks]").Call(native);
}

}  // namespace engine
