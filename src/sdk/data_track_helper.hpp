/*
 * Declares the tracking calls as static methods, so callers need no instance and there is nothing
 * to set up first. Overloads share a name where the same happening can be described in more or
 * less detail, and the argument list picks the form. Text arguments are views, which have to stay
 * valid only for the length of the call.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/prelude.hpp"

namespace engine {
// Declared only, as references to it need no more; the source file, which reads the entries,
// includes the full type.
class ScriptTable;
}

namespace quillmoor {

/// The analytics vocabulary of the scripts. No service is behind it: each call writes one "[DataTrack]" log line,
/// which leaves an event's attributes out.
class DataTrackHelper {
 public:
  using Text = std::string_view;
  using Attributes = std::map<std::string, std::string>;

  static void CreateAcount(Text accountName);
  static void StartLevel(Text level);
  static void FinishLevel(Text level);
  static void FailLevel(Text level);
  static void SetUserLevel(int level);

  // Coins bought with cash; the next form is for an item bought with cash.
  static void Pay(double cash, int source, double coin);
  static void Pay(double cash, int source, Text item, int amount, double price);
  static void Buy(Text item, int amount, double price);
  static void Use(Text item, int amount, double price);
  static void Bonus(double coin, int source);
  static void Bonus(Text item, int amount, double price, int source);

  static void OnPlayerInit(Text name);
  static void ProfileSignIn(Text userID);
  static void ProfileSignIn(Text userID, Text provider);
  static void ProfileSignOff();

  static void Event(Text eventID);
  static void Event(Text eventID, Text label);
  static void Event(Text eventID, const Attributes& attributes);
  static void EventBegin(Text eventID);
  static void EventBegin(Text eventID, Text label);
  static void EventEnd(Text eventID);
  static void EventEnd(Text eventID, Text label);
  // The primary key goes with the event's id, and the matching EventEndWithPrimarykey should be
  // given the same pair so that the two lines can be found together.
  static void EventBeginWithPrimarykeyAndAttributes(Text eventID, Text primaryKey, const Attributes& attributes);
  static void EventEndWithPrimarykey(Text eventID, Text primaryKey);

  static void PageBegin(Text pageName);
  static void PageEnd(Text pageName);

  // The forms with a script table for the attributes.
  static void EventWithArgs(Text eventID, const ScriptTable& table);
  static void EventBeginWithKeyAndArgs(Text eventID, Text primaryKey, const ScriptTable& table);
  // Takes no table, as an end is described by its id and key alone.
  static void EventEndWithKey(Text eventID, Text primaryKey);
};

}  // namespace quillmoor
