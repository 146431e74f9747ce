/*
 * Provides two Asio contexts, one for sockets and one for timers, each run by a thread that starts
 * when its context is first asked for. At exit the static thread object stops its context and
 * waits for the thread.
 */
#include "engine/io/private/io_thread.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <thread>

#include "engine/core/log.hpp"

namespace engine::io {
namespace {

class ContextThread {
 public:
  explicit ContextThread(boost::asio::io_context& context) : context_(context), thread_([this] { Run(); }) {}

  ~ContextThread() {
    context_.stop();
    // A thread cannot join itself, which would happen if a handler on it ended the process.
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }

 private:
  void Run() {
    // Without this guard, run would return as soon as no work is pending.
    const auto keepRunning = boost::asio::make_work_guard(context_);
    // An exception leaves run without stopping the context, so after logging it the loop goes back
    // in.
    while (!context_.stopped()) {
      try {
        context_.run();
      } catch (const std::exception& error) {
        Log::Exception(error);
      }
    }
  }

  boost::asio::io_context& context_;
  std::thread thread_;
};

}  // namespace

// The contexts are never destroyed: static objects may still close their sockets and timers after the threads end.

boost::asio::io_context& SocketContext() {
  static auto* const context = new boost::asio::io_context;
  static const ContextThread thread(*context);
  return *context;
}

boost::asio::io_context& TimerContext() {
  static auto* const context = new boost::asio::io_context;
  static const ContextThread thread(*context);
  return *context;
}

}  // namespace engine::io
