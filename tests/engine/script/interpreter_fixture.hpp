#pragma once

#include "engine/script/interpreter.hpp"
#include "support/world_test.hpp"

namespace engine {

/// A bare interpreter with the bindings.
class InterpreterFixture : public WorldTest {
 protected:
  InterpreterFixture() { lua.RegisterBindings(); }

  /// The message of the error that the chunk raises; empty when it raises none.
  std::string ErrorOf(std::string_view chunk) {
    try {
      lua.DoString(chunk);
      return {};
    } catch (const ScriptError& error) {
      return error.what();
    }
  }

  Interpreter lua;
};

}  // namespace engine
