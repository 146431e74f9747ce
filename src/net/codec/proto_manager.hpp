#pragma once

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// What both ends of a connection must agree on. Never changed once built, so any thread may read it.
struct ProtoSet {
  /// Builds the set from the contents of the three description files. Null stands for an empty file.
  /// Most server descriptions gain a "msgID" field, in `serverProtos` itself too.
  static ProtoSet Parse(const JsonObjectPtr& clientProtos, const JsonObjectPtr& serverProtos,
                        const JsonArrayPtr& extraRoutes);

  /// The set as a server uses it: it reads what clients send and writes what they read.
  ProtoSet Reversed() const { return {serverProtos, clientProtos, dict}; }

  JsonObjectPtr clientProtos = NewJsonObject();  ///< Route to parsed description, for the bodies that a client sends.
  JsonObjectPtr serverProtos = NewJsonObject();
  JsonObjectPtr dict = NewJsonObject();  ///< Route to its code, from 1.
};

/// Holds the protocol descriptions of the configuration, from which every client and the in-app server are built.
/// Main thread only.
namespace ProtoManager {

/// Once for each start-up, before the first client is created.
void InitOrignalProtos(const JsonObjectPtr& clientProtos, const JsonObjectPtr& serverProtos, const JsonArrayPtr& dict);

/// Empty until then.
const ProtoSet& Protos();

/// Turns declarations such as `"optional uInt32 hp": 2` into `"hp": {"option", "type", "tag"}`, with the nested types
/// under "__messages" and the field names by number under "__tags". Malformed declarations are skipped.
JsonObjectPtr parseProtoObject(const JsonObject& raw);

}  // namespace ProtoManager
}  // namespace quillmoor
