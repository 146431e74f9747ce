#include "engine/script/interpreter.hpp"
#include "net/codec/message_protocol.hpp"
#include "net/net_test.hpp"
#include "net/protocol_error.hpp"
#include "net/transport/package_protocol.hpp"

namespace quillmoor::wire {
namespace {

using enum MessageType;

class MessageCodec : public WorldTest {
 protected:
  static ProtoSet Protos() {
    ProtoSet protos = BothWays(R"({"hp": {"optional uInt32 hp": 2}})");
    protos.dict->Set("far", 0x0102);
    return protos;
  }

  std::string Encode(std::string_view route, uint32_t id, MessageType type, std::string_view body = "{}") {
    return ToHex(codec.encode(route, id, type, Json(body)));
  }
  std::string Decode(std::string_view hex) {
    const Message message = codec.decode(FromHex(hex));
    return Format("{0} {1} {2} {3}", message.type, message.route, message.id, ToJson(message.data));
  }

  const BufferFrame frame;
  MessageProtocol codec{{}, Protos()};
};

TEST_F(MessageCodec, HeadsHaveExactlyTheseBytes) {
  EXPECT_EQ(Encode("far", 5, MSG_REQUEST), "01 05 01 02 7b 7d");
  EXPECT_EQ(Encode("far", 0, MSG_REQUEST), "07 01 02 7b 7d");
  EXPECT_EQ(Encode("far", 5, MSG_RESPONSE), "04 05 7b 7d");
  EXPECT_EQ(Encode("ab", 300, MSG_REQUEST), "00 ac 02 02 61 62 7b 7d");
  EXPECT_EQ(Encode("ab", 0, MSG_REQUEST), "06 02 61 62 7b 7d");
  EXPECT_EQ(Encode("ab", 0, MSG_NOTIFY), "02 02 61 62 7b 7d");
  EXPECT_EQ(Encode("hp", 0, MSG_PUSH, R"({"hp":7})"), "07 00 01 10 07");

  EXPECT_THAT(Encode(std::string(255, 'a'), 0, MSG_PUSH), testing::StartsWith("06 ff 61"));
  EXPECT_EQ(ErrorOf([&] { Encode(std::string(256, 'a'), 0, MSG_PUSH); }), "Route is too long!");
  EXPECT_THROW(Encode("far", 5, MSG_REQUEST), ProtocolError) << "id 5 is still outstanding";

  Interpreter lua;
  EXPECT_THROW(codec.encode("far", MSG_PUSH, NewJsonObject({{"list", NewJsonArray({lua.NewTable()})}})), ProtocolError);
}

TEST_F(MessageCodec, AResponseTakesTheRouteOfItsRequestOnce) {
  Encode("hp", 5, MSG_REQUEST);
  EXPECT_EQ(Decode("04 05 10 07"), R"(MSG_RESPONSE hp 5 {"hp":7})");
  EXPECT_EQ(ErrorOf([&] { Decode("04 05 10 07"); }), "response does not have request id");
  EXPECT_EQ(Decode("01 09 00 01"), "MSG_REQUEST hp 9 {}");
  EXPECT_EQ(Decode("06 02 68 70 10 01"), R"(MSG_PUSH hp 0 {"hp":1})");
}

TEST_F(MessageCodec, BadHeadsRaise) {
  EXPECT_EQ(ErrorOf([&] { Decode("01 00 00 01"); }), "response does not have request id");
  EXPECT_EQ(ErrorOf([&] { Decode("07 00 09"); }), "Invalid routeId. \nDo you forget to update the dictionary.json?");
  for (const std::string_view bytes : {"", "04", "04 80", "07 00", "07 00 00", "06", "06 03 61 62"}) {
    EXPECT_THROW(Decode(bytes), ProtocolError) << bytes;
  }
}

TEST_F(MessageCodec, UndescribedBodiesAreLoggedAndReadAsJsonText) {
  EXPECT_EQ(Decode("06 01 78" + HexOfText(R"({"a":1})")), R"(MSG_PUSH x 0 {"a":1})");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[Wire] not registered in protocol file:x"));

  const std::string tooDeep = R"({"a":)" + std::string(64, '[') + std::string(64, ']') + "}";
  for (const std::string& text : {std::string("{"), std::string("[]"), tooDeep}) {
    EXPECT_EQ(Decode("06 01 7b" + HexOfText(text)), "MSG_PUSH { 0 null");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("not registered"), HasSubstr("json body for route:{. \nDid")));
  }
}

TEST_F(MessageCodec, TheCipherCoversOnlyTheBodyAndRestartsForEachMessage) {
  // The keystream of the key "Key" starts eb 9f 77 81 b7 34 ca 72 a7.
  const Encrypt cipher({"Key", "rc4"});
  EXPECT_EQ(ToHex(cipher.encodeMessage(EncodingUTF8::GetBytes("Plaintext"))), "bb f3 16 e8 d9 40 af 0a d3");
  EXPECT_EQ(cipher.encodeMessage(Bytes::Empty).Length(), 0u);

  MessageProtocol enciphered({"Key", "rc4"}, Protos());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ToHex(enciphered.encode("hp", MSG_PUSH, Json(R"({"hp":7})"))), "07 00 01 fb 98");
    EXPECT_EQ(enciphered.decode(FromHex("07 00 01 fb 98")).data["hp"].ToInt(), 7);
  }
}

TEST_F(MessageCodec, OnlyTheKnownCipherNamesAreAccepted) {
  EXPECT_EQ(log.Take("[Wire] encryption is disabled"), 1);
  EXPECT_EQ(ErrorOf([] { Encrypt({"Key", "RC4"}); }), "undef encrypt method: RC4");
  EXPECT_EQ(ErrorOf([] { Encrypt({"Key", std::nullopt}); }), "undef encrypt method: ");
  EXPECT_THROW(Encrypt({"", "rc4"}), std::out_of_range);
}

TEST_F(MessageCodec, AStateRecordTravelsWithoutAllocatingOnceWarm) {
  StaticTypes::Register<Proto::OnCharStageChage>("onCharStateChange");
  MessageProtocol both({"Key", "rc4"}, BothWays(R"({"onCharStateChange":{}})"));
  const auto travel = [&] {
    const BufferFrame trip;
    const auto change = StateChange(1);
    const Bytes package =
        PackageProtocol::encode(PackageType::PKG_DATA, both.encode("onCharStateChange", MSG_PUSH, change));
    change->Release();
    both.decode(PackageProtocol::decode(package).body).data.As<Proto::OnCharStageChage&>().Release();
  };
  travel();
  EXPECT_EQ(CountAllocations(travel), 0u);
}

}  // namespace
}  // namespace quillmoor::wire
