/*
 * Writes requests and responses to the log, leaving out frequent routes and splitting long bodies.
 * TraceSend and TraceResponse first ask whether the route is to be logged, then print through
 * PrintJsonObject.
 */
#include "net/traffic_log.hpp"

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"
#include "foundation/util/text_util.hpp"
#include "net/client/tick_count.hpp"
#include "replication/character_sync_manager.hpp"

namespace quillmoor::TrafficLog {
namespace {

constexpr std::array<std::string_view, 5> unloggedMsgKeywords{"uploadCharState", "onCharStateChange", "heartBeat",
                                                              "roomOnCurTime", "requestRemovingObject"};
constexpr size_t kCharactersPerLine = 10'000;
constexpr int64_t kSlowResponseMs = 1000;

// The level is checked first, which spares the route search when logging is off.
bool IsTraced(std::string_view route) { return Log::Allows(LogLevel::Log) && RouteFilterForLogging(route); }

}  // namespace

// A keyword counts anywhere in the route, so "room.heartBeat" is left out as well. The character
// sync switch lets everything through.
bool RouteFilterForLogging(std::string_view route) {
  if (CharacterSyncManager::Instance().showCharSyncDataLog) return true;
  const auto isInRoute = [route](std::string_view keyword) { return route.find(keyword) != std::string_view::npos; };
  return std::ranges::none_of(unloggedMsgKeywords, isInRoute);
}

void TraceSend(std::string_view route, const Value& body) {
  if (IsTraced(route)) PrintJsonObject(Format("[Wire]Send:[{0}]", route), body);
}

void TraceResponse(std::string_view route, bool profile, int64_t startTime, int networkElapsedTime,
                   const Value& response) {
  // This comes before the timing, so a slow response on a filtered route gives no warning either.
  if (!IsTraced(route)) return;
  if (!profile) return PrintJsonObject(Format("[Wire]Received:[{0}]", route), response);

  const int64_t elapsed = wire::TickCount() - startTime;
  if (elapsed > kSlowResponseMs) Log::Warning("[Wire]Responding time too long:{0}, used {1}ms", route, elapsed);
  PrintJsonObject(Format("[Wire]Received [{0}] in {1}ms, {2}ms in network", route, elapsed, networkElapsedTime),
                  response);
}

void PrintJsonObject(std::string_view header, const Value& object) {
  if (!Log::Allows(LogLevel::Log)) return;
  // Anything but an object leaves just the header in the log.
  if (!object.IsObject()) return Log::Info(header);

  const std::string text = object.ToString();
  std::vector<std::string_view> parts;
  // Each round cuts off the part just stored, by its size in bytes, while the limit counts
  // characters. A text of 25,000 characters gives parts of 10,000, 10,000 and 5,000. The parts are
  // views, so text must outlive them.
  for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(parts.back().size())) {
    parts.push_back(FirstCharacters(rest, kCharactersPerLine));
  }
  if (parts.size() < 2) return Log::Info("{0}:{1}", header, text);

  Log::Info("{0}, too large, split {1} parts:", header, parts.size());
  for (size_t i = 0; i < parts.size(); ++i) Log::Info("----[PART{0:D2}]:{1}", i + 1, parts[i]);
}

}  // namespace quillmoor::TrafficLog
