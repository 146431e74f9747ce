/*
 * Writes the game's analytics calls to the log as lines of one shape: a tag, the call's name and
 * its arguments in brackets. Each method formats its own line and returns; no totals, timers or
 * open events are kept between calls. The script-table forms first turn the table into a text map
 * and then go through the ordinary methods, so their lines carry those methods' names.
 */
#include "sdk/data_track_helper.hpp"

#include "engine/core/log.hpp"
#include "engine/script/script_table.hpp"

namespace quillmoor {
namespace {

/// Good until the next conversion.
const DataTrackHelper::Attributes& ToAttributes(const ScriptTable& table) {
  // One map serves each conversion, which lets the function return a reference. A caller that
  // needs two tables at once has to copy the first result.
  static DataTrackHelper::Attributes attrs;
  attrs.clear();
  // Keys and values both become text, so two keys that read the same share one entry, and the
  // later one in the table's order wins.
  for (const auto& [key, value] : table.Entries()) attrs[key.ToString()] = value.ToString();
  return attrs;
}

}  // namespace

// The method's name has one "c" less than the logged text. Callers depend on the former, and
// searches of the log on the latter.
void DataTrackHelper::CreateAcount(Text accountName) {
  Log::Info("[DataTrack] Create Account: [accountName = {0}]", accountName);
}

void DataTrackHelper::StartLevel(Text level) { Log::Info("[DataTrack] StartLevel: [level = {0}]", level); }

void DataTrackHelper::FinishLevel(Text level) { Log::Info("[DataTrack] FinishLevel: [level = {0}]", level); }

void DataTrackHelper::FailLevel(Text level) { Log::Info("[DataTrack] FailLevel: [level = {0}]", level); }

void DataTrackHelper::SetUserLevel(int level) { Log::Info("[DataTrack] SetUserLevel: [level = {0}]", level); }

// The form for buying coins; the five-argument one below is for an item. The number of arguments
// decides between them.
void DataTrackHelper::Pay(double cash, int source, double coin) {
  Log::Info("[DataTrack] Pay: [cash = {0}], [source = {1}], [coin = {2}]", cash, source, coin);
}

// Amount and price are logged as given and not multiplied, so whether the price is for one or for
// the lot is up to the caller.
void DataTrackHelper::Pay(double cash, int source, Text item, int amount, double price) {
  Log::Info("[DataTrack] Pay: [cash = {0}], [source = {1}], [item = {2}], [amount = {3}], [price = {4}]", cash, source,
            item, amount, price);
}

void DataTrackHelper::Buy(Text item, int amount, double price) {
  Log::Info("[DataTrack] Buy: [item = {0}], [amount = {1}], [price = {2}]", item, amount, price);
}

void DataTrackHelper::Use(Text item, int amount, double price) {
  Log::Info("[DataTrack] Use: [item = {0}], [amount = {1}], [price = {2}]", item, amount, price);
}

void DataTrackHelper::Bonus(double coin, int source) {
  Log::Info("[DataTrack] Bonus: [coin = {0}], [source = {1}]", coin, source);
}

// Here the source comes last, after the price, while in Pay it comes second. The compiler would
// let swapped numbers through, as int and double convert to each other.
void DataTrackHelper::Bonus(Text item, int amount, double price, int source) {
  Log::Info("[DataTrack] Bonus: [item = {0}], [amount = {1}], [price = {2}], [source = {3}]", item, amount, price,
            source);
}

void DataTrackHelper::OnPlayerInit(Text name) { Log::Info("[DataTrack] OnPlayerInit: [name = {0}]", name); }

void DataTrackHelper::ProfileSignIn(Text userID) { Log::Info("[DataTrack] ProfileSignIn: [userID = {0}]", userID); }

void DataTrackHelper::ProfileSignIn(Text userID, Text provider) {
  Log::Info("[DataTrack] ProfileSignIn: [userID = {0}], [provider = {1}]", userID, provider);
}

void DataTrackHelper::ProfileSignOff() { Log::Info("[DataTrack] ProfileSignOff"); }

void DataTrackHelper::Event(Text eventID) { Log::Info("[DataTrack] Event: [eventID = {0}]", eventID); }

// Event("boss", "easy") logs "[DataTrack] Event: [eventID = boss], [label = easy]".
void DataTrackHelper::Event(Text eventID, Text label) {
  Log::Info("[DataTrack] Event: [eventID = {0}], [label = {1}]", eventID, label);
}

// The parameter has no name because it is not read; the bracket for it is printed empty, which
// still tells this form from the one with the id alone.
void DataTrackHelper::Event(Text eventID, const Attributes&) {
  Log::Info("[DataTrack] Event: [eventID = {0}], [attributes = ]", eventID);
}

// Beginnings and ends are not matched up here: an end without a beginning is logged like any
// other, and no duration is worked out.
void DataTrackHelper::EventBegin(Text eventID) { Log::Info("[DataTrack] EventBegin: [eventID = {0}]", eventID); }

void DataTrackHelper::EventBegin(Text eventID, Text label) {
  Log::Info("[DataTrack] EventBegin: [eventID = {0}], [label = {1}]", eventID, label);
}

void DataTrackHelper::EventEnd(Text eventID) { Log::Info("[DataTrack] EventEnd: [eventID = {0}]", eventID); }

void DataTrackHelper::EventEnd(Text eventID, Text label) {
  Log::Info("[DataTrack] EventEnd: [eventID = {0}], [label = {1}]", eventID, label);
}

void DataTrackHelper::EventBeginWithPrimarykeyAndAttributes(Text eventID, Text primaryKey, const Attributes&) {
  Log::Info("[DataTrack] EventBeginWithPrimarykeyAndAttributes: [eventID = {0}], [primaryKey = {1}], [attributes = ]",
            eventID, primaryKey);
}

void DataTrackHelper::EventEndWithPrimarykey(Text eventID, Text primaryKey) {
  Log::Info("[DataTrack] EventEndWithPrimarykey: [eventID = {0}], [primaryKey = {1}]", eventID, primaryKey);
}

void DataTrackHelper::PageBegin(Text pageName) { Log::Info("[DataTrack] PageBegin: [pageName = {0}]", pageName); }

void DataTrackHelper::PageEnd(Text pageName) { Log::Info("[DataTrack] PageEnd: [pageName = {0}]", pageName); }

// The map selects the Event form with attributes. The whole table is converted even though the
// line leaves it out, so a large table has its cost on each call.
void DataTrackHelper::EventWithArgs(Text eventID, const ScriptTable& table) { Event(eventID, ToAttributes(table)); }

// Logged under the longer name of the method it calls, so that is the name to look for in the log.
void DataTrackHelper::EventBeginWithKeyAndArgs(Text eventID, Text primaryKey, const ScriptTable& table) {
  EventBeginWithPrimarykeyAndAttributes(eventID, primaryKey, ToAttributes(table));
}

void DataTrackHelper::EventEndWithKey(Text eventID, Text primaryKey) { EventEndWithPrimarykey(eventID, primaryKey); }

}  // namespace quillmoor
