/*
 * Forwards a list of arguments to a script function after three checks, of which only the one for
 * an empty function returns without logging.
 */
#include "foundation/util/safe_call.hpp"

#include "engine/core/log.hpp"

namespace quillmoor::CommonExtern {

void SafeCallWithList(const ScriptFunction& function, std::span<const Value> args) {
  constexpr std::size_t kMaxArguments = 9;
  if (!function) return;
  if (function.IsExpired()) return Log::Error("[SafeCall] LuaFunction has been disposed");
  if (args.size() > kMaxArguments) return Log::Error("[SafeCall] args too long!");
  function.CallForFirst(args);
}

}  // namespace quillmoor::CommonExtern
