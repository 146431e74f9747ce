/*
 * Keeps a table from event name to listeners and calls them when the event is raised. Typed
 * handlers arrive wrapped in a bridge that takes raw arguments, so the table knows only how many
 * arguments an event has, and Add, Remove and Raise check that number. Cleanup moves the events
 * not marked permanent to a second table, where Remove still looks for late removals.
 */
#include "foundation/events/messenger.hpp"

#include <unordered_map>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_hash.hpp"
#include "foundation/util/singleton.hpp"
#include "foundation/util/type_name.hpp"

namespace quillmoor {
namespace {

struct Entry {
  Event<const EventArgument*> listeners;
  // Binding only while there are listeners; the next one added to an empty entry sets it anew.
  std::size_t argumentCount = 0;
};

using EventTable = std::unordered_map<std::string, Entry, TextHash, std::equal_to<>>;

struct Bus {
  EventTable eventTable;
  std::vector<std::string> permanentMessages;
  /// What the last Cleanup dropped. Removing one of these listeners is late, but it is no unregistered listener.
  EventTable dropped;
};

Bus& GetBus() { return Singleton<Bus>::Instance(); }

std::string SignatureName(std::span<const std::type_info* const> parameters) {
  std::string names;
  for (const std::type_info* parameter : parameters) names += (names.empty() ? "" : ", ") + TypeName(*parameter);
  return names.empty() ? "Callback" : Format("Callback<{0}>", names);
}

std::string SignatureName(const Entry& entry) {
  // The entry knows only a count, so each argument is named as Value: a count of 2 lists it twice.
  return SignatureName(std::vector<const std::type_info*>(entry.argumentCount, &typeid(Value)));
}

/// Takes the listener off its event, and the event off the table when it was the last. False when it was not there.
bool Unlist(EventTable& table, std::string_view eventType, const Delegate<void(const EventArgument*)>& bridge) {
  const auto found = table.find(eventType);
  if (found == table.end() || !found->second.listeners.Contains(bridge)) return false;
  found->second.listeners -= bridge;
  if (!found->second.listeners) table.erase(found);
  return true;
}

}  // namespace

void Messenger::AddListener(std::string_view eventType, Callback<> handler) {
  // A bridge around an empty handler would pass for a real listener, so an empty Listener is
  // handed on instead.
  Add(eventType, handler ? MakeListener(std::move(handler)) : Listener());
}

void Messenger::RemoveListener(std::string_view eventType, Callback<> handler) {
  Remove(eventType, MakeListener(std::move(handler)));
}

void Messenger::Add(std::string_view eventType, Listener listener) {
  Entry& entry = GetBus().eventTable[std::string(eventType)];
  // A throw leaves the table as it was, since an entry that has listeners was not created by the
  // lookup above.
  if (entry.listeners && entry.argumentCount != listener.parameters.size()) {
    throw ListenerException(
        Format("Attempting to add listener with inconsistent signature for event type {0}. Current listeners have type "
               "{1} and listener being added has type {2}",
               eventType, SignatureName(entry), SignatureName(listener.parameters)));
  }
  entry.argumentCount = listener.parameters.size();
  entry.listeners += std::move(listener.bridge);
}

void Messenger::Remove(std::string_view eventType, const Listener& listener) {
  Bus& bus = GetBus();
  if (const auto found = bus.eventTable.find(eventType); found == bus.eventTable.end()) {
    // Does not return: the listener may be among the dropped ones, and the search below must still
    // take it out.
    Log::Error("Attempting to remove listener for type \"{0}\" but Messenger doesn't know about this event type.",
               eventType);
  } else if (const Entry& entry = found->second; !entry.listeners) {
    throw ListenerException(
        Format("Attempting to remove listener with for event type \"{0}\" but current listener is null.", eventType));
  } else if (entry.argumentCount != listener.parameters.size()) {
    throw ListenerException(
        Format("Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have "
               "type {1} and listener being removed has type {2}",
               eventType, SignatureName(entry), SignatureName(listener.parameters)));
  }

  const bool known =
      Unlist(bus.eventTable, eventType, listener.bridge) || Unlist(bus.dropped, eventType, listener.bridge);
  // A handler without parameters that is in neither table gets no message here.
  if (!known && !listener.parameters.empty()) Log::Error("Listener not reigstered:{0}", eventType);
}

void Messenger::Raise(std::string_view eventType, std::span<const EventArgument> arguments) {
  const EventTable& table = GetBus().eventTable;
  const auto found = table.find(eventType);
  if (found == table.end()) return;

  const Entry& entry = found->second;
  // A bridge reads as many arguments as its handler declares, so one with two parameters would
  // read past the end of a raise with one.
  if (!entry.listeners || entry.argumentCount != arguments.size()) {
    throw BroadcastException(Format(
        "Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.", eventType));
  }
  entry.listeners(arguments.data());
}

void Messenger::MarkAsPermanent(std::string eventType) { GetBus().permanentMessages.push_back(std::move(eventType)); }

void Messenger::Cleanup() {
  Bus& bus = GetBus();
  EventTable permanent;
  // Extracting a name that is not in the table gives an empty node, and inserting that does
  // nothing, so a name may be marked twice or have no listeners.
  for (const std::string& eventType : bus.permanentMessages) permanent.insert(bus.eventTable.extract(eventType));
  // Replaces what the previous Cleanup dropped, so a removal that comes two cleanups late is
  // reported as unregistered if its handler has parameters.
  bus.dropped = std::exchange(bus.eventTable, std::move(permanent));
}

void Messenger::PrintEventTable() {
  Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
  for (const auto& [eventType, entry] : GetBus().eventTable) {
    Log::Info("\t\t\t{0}\t\t{1}", eventType, SignatureName(entry));
  }
  Log::Info("\n");
}

}  // namespace quillmoor
