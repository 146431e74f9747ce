#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/script_function.hpp"
#include "engine/script/script_table.hpp"

struct lua_State;

namespace engine {

class ScriptState;

/// A Lua interpreter with the standard libraries. Main thread only, and freely re-entrant. A script's error arrives as
/// `ScriptError`. Once it is closed everything does nothing and gives nothing.
class Interpreter {
 public:
  /// Gives the source or compiled chunk of a module or file name, or none.
  using Loader = Delegate<std::optional<std::string>(std::string_view name)>;

  Interpreter();
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  /// Makes every `SCRIPT_CLASS`, `SCRIPT_TABLE` and `SCRIPT_ENUM` of the program a global.
  void RegisterBindings();

  /// The only source of files for `DoFile` and for the scripts' `require`, `dofile` and `loadfile`.
  void SetLoader(Loader loader);
  /// Adds a folder to `package.path`, for scripts that look at it; the loader alone decides what can be read.
  void AddSearchPath(std::string_view folder);

  /// Compiles a chunk without running it.
  ScriptFunction Compile(std::string_view chunk, std::string_view chunkName);
  /// A function written on the Lua C API, such as the one that opens a native module.
  ScriptFunction WrapCFunction(int (*function)(lua_State*));
  /// These run a chunk or a file and give all its results.
  std::vector<Value> DoString(std::string_view chunk, std::string_view chunkName = "chunk");
  std::vector<Value> DoFile(std::string_view fileName);

  /// The chunk's first result as a `T`; nil gives the neutral value.
  template <class T>
  T Evaluate(std::string_view chunk, std::string_view chunkName = "chunk") {
    const std::vector<Value> results = DoString(chunk, chunkName);
    return FromScriptOrNeutral<T>(results.empty() ? Value() : results.front());
  }

  ScriptTable Globals();
  /// The global of a dotted name such as "Game.Menu.Open"; none when any part is missing.
  Value FindGlobal(std::string_view name);
  /// The same for a function; a miss is logged and gives an empty handle.
  ScriptFunction FindFunction(std::string_view name);

  ScriptTable NewTable(int arrayCapacity = 0, int recordCapacity = 0);
  /// The stack of the running script.
  std::string Traceback();
  void CollectGarbage();

  /// Called from inside a script, it takes full effect when the outermost call has returned.
  void Close();
  bool IsClosed() const;

 private:
  std::shared_ptr<ScriptState> state_;
  ScriptFunction runFile_;
};

}  // namespace engine
