/*
 * Borrows the terminal's title for the lifetime of a TextConsole and turns the bytes on standard
 * input into whole lines, asking first whether a read would have to wait.
 */
#include "engine/host/text_console.hpp"

#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <utility>

#include "engine/host/platform.hpp"

namespace engine {
namespace {

// Terminal control sequences.
constexpr std::string_view kSaveTitle = "\033[22;0t";
constexpr std::string_view kRestoreTitle = "\033[23;0t";
constexpr std::string_view kBeginTitle = "\033]0;";
constexpr std::string_view kEndTitle = "\a";

bool HasInput() {
  // The system would suspend a background job for reading from its terminal.
  if (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) != getpgrp()) return false;
  pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
  // A timeout of 0 makes poll answer at once.
  return poll(&input, 1, 0) > 0;
}

}  // namespace

TextConsole::TextConsole(std::string_view title) : titled_(!Platform::IsMobile() && isatty(STDOUT_FILENO)) {
  if (titled_) std::cout << kSaveTitle << kBeginTitle << title << kEndTitle << std::flush;
}

TextConsole::~TextConsole() {
  if (titled_) std::cout << kRestoreTitle << std::flush;
}

std::vector<std::string> TextConsole::ReadLines() {
  std::vector<std::string> lines;
  if (Platform::IsMobile() || !HasInput()) return lines;

  char typed[4096];
  const ssize_t count = read(STDIN_FILENO, typed, sizeof typed);
  // At the end of input the count is 0 and on failure -1, so the loop is skipped. Text without its
  // newline waits in unfinishedLine_: "he" in one call and "lp\n" in the next give "help".
  for (ssize_t i = 0; i < count; ++i) {
    if (typed[i] == '\n') {
      lines.push_back(std::exchange(unfinishedLine_, {}));
    } else if (typed[i] != '\r') {
      unfinishedLine_ += typed[i];
    }
  }
  return lines;
}

}  // namespace engine
