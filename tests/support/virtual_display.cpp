/*
 * Runs Xvfb as a child process and works its windows through xdotool and Xlib. The constructor
 * puts the display's number into the environment, which is where both xdotool and `Connect` look
 * for it, so nothing here works before that. With no commands `Drive` prints the id of the window
 * it found, and the other two methods parse that id for their Xlib calls.
 */
#include "support/virtual_display.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

std::string ReadLine(std::FILE* file) {
  std::string line;
  for (int c; (c = std::fgetc(file)) != EOF && c != '\n';) line += static_cast<char>(c);
  return line;
}

std::unique_ptr<Display, decltype(&XCloseDisplay)> Connect() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("Cannot reach the virtual display");
  return {display, &XCloseDisplay};
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  // The server picks a free display and writes its number into the pipe when it is ready.
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("Cannot make a pipe");
  const std::string descriptor = std::to_string(ready[1]);
  server_ = fork();
  if (server_ == 0) {
    // Takes the server down even if the test process dies without running the destructor. The
    // setting survives the exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
           "-noreset", nullptr);
    // Reached only when the exec fails. The child must not run the exit handlers or flush the
    // buffers it copied from the parent.
    _exit(1);
  }
  // While the parent held its own write end, a server that died early would never give end of
  // file, and the read below would hang.
  close(ready[1]);
  std::FILE* answer = fdopen(ready[0], "r");
  const std::string number = ReadLine(answer);
  std::fclose(answer);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

VirtualDisplay::~VirtualDisplay() {
  unsetenv("DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

std::string VirtualDisplay::Drive(const std::string& title, const std::string& commands) const {
  const std::string line = "timeout 120 xdotool search --sync --onlyvisible --name '" + title + "' " + commands;
  std::FILE* output = popen(line.c_str(), "r");
  const std::string printed = output ? ReadLine(output) : "";
  // A search that `timeout` cuts off after 120 seconds also ends with a non-zero status.
  if (!output || pclose(output) != 0) throw std::runtime_error("Failed: " + line);
  return printed;
}

unsigned long VirtualDisplay::PixelAt(const std::string& title, int x, int y) const {
  const auto display = Connect();
  XImage* image = XGetImage(display.get(), std::stoul(Drive(title, "")), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("Cannot read the window");
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel & 0xFFFFFF;
}

void VirtualDisplay::AskToClose(const std::string& title) const {
  const auto display = Connect();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(Drive(title, ""));
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  XSendEvent(display.get(), event.xclient.window, False, NoEventMask, &event);
}

}  // namespace engine
