/*
 * Turns raw protocol descriptions into the parsed set that both directions of a connection work
 * from. Server descriptions first gain a message id field, then each side is parsed route by
 * route, and the client's routes are numbered into a dictionary. One set is held for the whole
 * process. Initialising assigns over it, so a reference handed out earlier shows the new contents.
 */
#include "net/codec/proto_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kMessageIdField = "optional uInt32 msgID";

bool IsOption(std::string_view word) { return word == "required" || word == "optional" || word == "repeated"; }

JsonObjectPtr BuildDictionary(const JsonObject& clientProtos, const JsonArray& extraRoutes) {
  std::vector<std::string> routes;
  for (const auto& [route, description] : clientProtos) routes.push_back(route);
  // Sorting makes the codes depend on the route names alone, so two ends with the same
  // descriptions number them alike. The extra routes keep their given order after these.
  std::ranges::sort(routes);
  for (const Value& route : extraRoutes) routes.push_back(route.ToString());

  // A route that is listed again keeps its first code, and still uses up a place.
  auto dict = NewJsonObject();
  // Client routes b and a with extras a and c give a = 1, b = 2 and c = 4, since the second a
  // takes up 3.
  for (int code = 0; const std::string& route : routes) {
    ++code;
    if (!dict->Contains(route)) dict->Set(route, code);
  }
  return dict;
}

void AddMessageIds(const JsonObject& serverProtos) {
  for (const auto& [route, raw] : serverProtos) {
    JsonObject* description = raw.GetIf<JsonObject>();
    if (!description || description->Contains(kMessageIdField)) continue;
    if (Split(route, ' ').size() == 3 || Split(route, '.').size() == 2) continue;
    // The number follows the count of entries, nested message declarations included: a description
    // with two entries gets 3. The check above keeps a second pass over the same object from
    // adding it again.
    description->Set(kMessageIdField, static_cast<int>(description->size()) + 1);
  }
}

JsonObjectPtr ParseDescriptions(const JsonObject& rawByRoute) {
  auto parsed = NewJsonObject();
  for (const auto& [route, raw] : rawByRoute) {
    if (const auto* description = raw.GetIf<JsonObject>()) {
      parsed->Set(route, ProtoManager::parseProtoObject(*description));
    } else {
      Log::Error("[Wire] the description of {0} is not an object", route);
    }
  }
  return parsed;
}

ProtoSet& CurrentProtos() {
  static ProtoSet protos;
  return protos;
}

}  // namespace

ProtoSet ProtoSet::Parse(const JsonObjectPtr& clientProtos, const JsonObjectPtr& serverProtos,
                         const JsonArrayPtr& extraRoutes) {
  const JsonObjectPtr client = clientProtos ? clientProtos : NewJsonObject();
  const JsonObjectPtr server = serverProtos ? serverProtos : NewJsonObject();
  // Must come before the parsing below, which builds new objects and would otherwise miss the
  // added fields.
  AddMessageIds(*server);
  return {.clientProtos = ParseDescriptions(*client),
          .serverProtos = ParseDescriptions(*server),
          .dict = BuildDictionary(*client, extraRoutes ? *extraRoutes : JsonArray())};
}

void ProtoManager::InitOrignalProtos(const JsonObjectPtr& clientProtos, const JsonObjectPtr& serverProtos,
                                     const JsonArrayPtr& dict) {
  CurrentProtos() = ProtoSet::Parse(clientProtos, serverProtos, dict);
}

const ProtoSet& ProtoManager::Protos() { return CurrentProtos(); }

JsonObjectPtr ProtoManager::parseProtoObject(const JsonObject& raw) {
  auto parsed = NewJsonObject();
  const auto messages = NewJsonObject();
  const auto tags = NewJsonObject();
  for (const auto& [declaration, value] : raw) {
    const auto words = Split(declaration, ' ');
    if (words.size() == 2 && words[0] == "message" && value.IsObject()) {
      messages->Set(words[1], parseProtoObject(*value.AsObject()));
    } else if (words.size() == 3 && IsOption(words[0]) && value.IsNumber() && !tags->Contains(value.ToString())) {
      // The first declaration to claim a number keeps it; a later one with the same number is
      // dropped.
      parsed->Set(words[2], NewJsonObject({{"option", words[0]}, {"type", words[1]}, {"tag", value}}));
      tags->Set(value.ToString(), words[2]);
    }
  }
  parsed->Set("__messages", messages);
  parsed->Set("__tags", tags);
  return parsed;
}

}  // namespace quillmoor
