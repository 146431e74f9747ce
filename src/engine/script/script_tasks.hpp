#pragma once

namespace engine {

class Component;
class Interpreter;

/// Lets script coroutines wait as tasks do, through the global `Tasks`. The waits run on `host` and end with it.
///
///     local task = Tasks.Start(function(door)   -- runs at once, up to its first wait; an error is logged
///       Tasks.WaitFrame()                       -- also WaitEndOfFrame and WaitPhysicsStep
///       Tasks.WaitSeconds(1.5)                  -- scaled time; also WaitUnscaledSeconds
///       Tasks.WaitUntil(function() return door.isOpen end)
///       Tasks.WaitFor(door:Close())             -- a native task, an asynchronous operation or another script task
///     end, door)
///     Tasks.Stop(task)
void InstallScriptTasks(Interpreter& interpreter, Component& host);

}  // namespace engine
