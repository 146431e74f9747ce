#pragma once

// Private to engine/io: only its source files include this header.

#include <boost/asio/io_context.hpp>

namespace engine::io {

/// Runs every socket completion, one at a time, on a thread that starts on first use and stops at process exit.
boost::asio::io_context& SocketContext();

/// The same for timer callbacks, so that a busy socket never delays a timer.
boost::asio::io_context& TimerContext();

}  // namespace engine::io
