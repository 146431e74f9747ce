#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The terminal that started the program, borrowed as a command console for as long as this lives. On a phone there is
/// none: nothing is shown and no line ever arrives.
class TextConsole {
 public:
  explicit TextConsole(std::string_view title);
  ~TextConsole();
  TextConsole(const TextConsole&) = delete;
  TextConsole& operator=(const TextConsole&) = delete;

  /// The lines that have been completed on standard input since the last call. Never blocks.
  std::vector<std::string> ReadLines();

 private:
  std::string unfinishedLine_;
  bool titled_;
};

}  // namespace engine
