#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

/// How the client manager writes bodies to the log. Main thread only.
namespace quillmoor::TrafficLog {

/// False for the routes that come many times a second, unless the replication hub asks to see them.
bool RouteFilterForLogging(std::string_view route);

void TraceSend(std::string_view route, const Value& body);
/// With `profile` the line carries the times since `startTime` (a tick count), and a slow answer is warned about.
void TraceResponse(std::string_view route, bool profile, int64_t startTime, int networkElapsedTime,
                   const Value& response);
/// A long JSON object is cut into several lines; for any other body only the header is logged.
void PrintJsonObject(std::string_view header, const Value& object);

}  // namespace quillmoor::TrafficLog
