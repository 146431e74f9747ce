#pragma once

#include "engine/scene/component.hpp"
#include "engine/script/script_function.hpp"

namespace engine {

class Interpreter;

/// Gives scripts the frame's beats as the globals `UpdateBeat`, `LateUpdateBeat` and `PhysicsBeat`:
///
///     UpdateBeat:Add(Hud.Update, hud)      -- called as Hud.Update(hud, deltaTime); the receiver is optional
///     UpdateBeat:Remove(Hud.Update, hud)
///
/// Listeners run in the order they were added, from the next beat on. One that raises an error is logged and stays.
class ScriptLooper : public Component {
 public:
  void Attach(Interpreter& interpreter);

  void PhysicsTick() override;
  void Tick() override;
  void LateTick() override;

 private:
  ScriptFunction update_;
  ScriptFunction lateUpdate_;
  ScriptFunction physics_;
};

}  // namespace engine
