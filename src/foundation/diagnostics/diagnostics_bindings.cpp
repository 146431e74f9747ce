/*
 * Makes the log manager, the memory log and the server console reachable from scripts by name.
 */
#include "engine/script/binding.hpp"
#include "foundation/diagnostics/log_manager.hpp"
#include "foundation/diagnostics/profiler_manager.hpp"
#include "foundation/diagnostics/server_console.hpp"

namespace quillmoor {

SCRIPT_CLASS(LogManager) {
  // The three functions below are non-static members, so a script reads Instance first to get the
  // object to call them on.
  type.Property("Instance", [] { return Value::Borrow(LogManager::Instance()); })
      .Function("EnableDebugLog", &LogManager::EnableDebugLog)
      .Function("EnableLogViewer", &LogManager::EnableLogViewer)
      .Function("LogOnLowMemory", &LogManager::LogOnLowMemory);
}

// LogCurrentMemory is static, so it needs no ProfilerManager component in the scene.
SCRIPT_CLASS(ProfilerManager) { type.Function("LogCurrentMemory", &ProfilerManager::LogCurrentMemory); }

SCRIPT_CLASS(ServerConsole) {
  type.Function("Update", &ServerConsole::Update)
      .Function("UpdateEx", &ServerConsole::UpdateEx)
      .Function("SetIshowWindow", &ServerConsole::SetIshowWindow)
      .Function("Print", &ServerConsole::Print)
      .Field("inst", &ServerConsole::inst)
      .Field("inputStr", &ServerConsole::inputStr);
}

}  // namespace quillmoor
