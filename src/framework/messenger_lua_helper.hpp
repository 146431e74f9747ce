#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.hpp"
#include "engine/script/script_function.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The scripts' side of the `Messenger`. A script listener says how many arguments it takes, 0 to 3 (any other count
/// does nothing), and shares the event with native listeners. With a receiver table it is called as that table's
/// method.
namespace MessengerLuaHelper {

/// A function listens to an event only once, whatever its receiver.
void AddListener(const std::string& type, int numArgs, const ScriptFunction& f, const ScriptTable& self = {});
/// Goes when it first fires, and cannot be removed before.
void AddListenerOnce(const std::string& type, int numArgs, const ScriptFunction& f, const ScriptTable& self = {});
void RemoveListener(const std::string& type, const ScriptFunction& f);
void RemoveListenersByReceiver(const ScriptTable& o);

}  // namespace MessengerLuaHelper

/// Keeps its object across scene loads.
class MessengerHelper : public Component {
 public:
  void Created() override { GetObject().KeepAcrossLoads(); }
};

}  // namespace quillmoor
