/*
 * Pins down the wire format of message bodies byte by byte. Protobuf handles a route either by its
 * description, turning JSON values into bytes and back, or by a record type registered for it,
 * which gives pooled records. The tests compare both with hex text, feed in malformed bodies that
 * must be logged and give null, and count the records still in use. The last two cover how the
 * route dictionary and the descriptions are built.
 */
#include "engine/script/interpreter.hpp"
#include "net/codec/protobuf.hpp"
#include "net/net_test.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire {
namespace {

using Proto::OnCharStageChage;
using Proto::ParamInfo;
using Proto::RemoteCharState;

// Lost is declared nowhere, Shared refers to itself, and tag 16 is the first whose key needs two
// bytes.
constexpr std::string_view kDescriptions = R"({
  "message Shared": {"optional uInt32 n": 1, "optional Shared next": 2},
  "a.all": {
    "message Item": {"required uInt32 id": 1},
    "optional sInt32 s": 1, "optional uInt32 hp": 2, "repeated uInt32 list": 3, "optional float f": 4,
    "optional double d": 5, "optional string text": 6, "repeated Item items": 7, "optional Item item": 8,
    "optional Shared shared": 9, "repeated string names": 10, "optional uInt64 wide": 11, "optional Lost lost": 12,
    "optional int32 far": 16
  },
  "a.strict": {"required uInt32 id": 1, "optional uInt32 other": 2}
})";

class BodyCodec : public WorldTest {
 protected:
  BodyCodec() { StaticTypes::Register<OnCharStageChage>("record"); }

  std::string Encode(std::string_view body, std::string_view route = "a.all") {
    return ToHex(codec.encode(route, Json(body)));
  }
  std::string Decode(std::string_view hex) { return ToJson(codec.decode("a.all", FromHex(hex))); }
  std::shared_ptr<OnCharStageChage> DecodeRecord(std::string_view hex) {
    return codec.decode("record", FromHex(hex)).As<std::shared_ptr<OnCharStageChage>>();
  }
  int RecordsOut() {
    return RecordsInUse<OnCharStageChage>() + RecordsInUse<RemoteCharState>() + RecordsInUse<ParamInfo>();
  }

  const BufferFrame frame;
  const ProtoSet protos = BothWays(kDescriptions);
  const Protobuf codec{*protos.clientProtos, *protos.serverProtos};
};

TEST_F(BodyCodec, DescribedBodiesHaveExactlyTheseBytes) {
  // A key is the tag times eight plus the wire type: hp, tag 2, gives 10 in hex. Signed values are
  // zigzagged, so -1 becomes 01, while uInt32 is a plain varint: 300 is ac 02. A repeated field
  // has one key, a count and then its values. Fields keep the order of the body, not of their
  // tags.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"hp":7})", "10 07"},
      {R"({"hp":300})", "10 ac 02"},
      {R"({"hp":4294967295})", "10 ff ff ff ff 0f"},
      {R"({"s":-1})", "08 01"},
      {R"({"s":-2147483648})", "08 ff ff ff ff 0f"},
      {R"({"far":1})", "80 01 02"},
      {R"({"hp":1,"s":1})", "10 01 08 02"},
      {R"({"f":1.5})", "25 00 00 c0 3f"},
      {R"({"d":-2.5})", "29 00 00 00 00 00 00 04 c0"},
      {R"({"text":"é"})", "32 02 c3 a9"},
      {R"({"list":[1,2]})", "18 02 01 02"},
      {R"({"names":["a",""]})", "52 02 01 61 00"},
      {R"({"items":[{"id":1},{"id":2}]})", "3a 02 02 08 01 02 08 02"},
      {R"({"shared":{"next":{"n":1}}})", "4a 04 12 02 08 01"},
      {R"({"lost":{}})", "62"},
  };
  for (const auto& [body, bytes] : cases) {
    EXPECT_EQ(Encode(body), bytes) << body;
    EXPECT_EQ(Decode(bytes), body);
  }
}

TEST_F(BodyCodec, WhatCannotBeEncodedIsLeftOutOrRaises) {
  // The empty list vanishes, but the empty item stays with length 0, and the text 1 becomes the
  // float 1.0.
  EXPECT_EQ(Encode(R"({"unknown":1,"list":[],"item":{},"f":"1"})"), "42 00 25 00 00 80 3f");
  EXPECT_EQ(Encode(R"({"other":1})", "a.strict"), "");
  // One repeated item without its required id empties the whole body, hp included.
  EXPECT_EQ(Encode(R"({"hp":1,"items":[{"id":1},{}]})"), "");
  EXPECT_EQ(Encode(R"({"hp":1})", "undescribed"), "");
  EXPECT_EQ(Encode(R"({"wide":1,"hp":1})"), "10 01");
  EXPECT_EQ(log.Take("field wide is left out"), 1);
  EXPECT_THROW(Encode(R"({"f":"fast"})"), FormatError);

  Interpreter lua;
  EXPECT_THROW(codec.encode("a.all", NewJsonObject({{"text", lua.NewTable()}})), ProtocolError);
  // An object that contains itself must raise instead of recursing without end. Clearing it
  // afterwards undoes the loop.
  const auto cycle = NewJsonObject();
  cycle->Set("next", cycle);
  EXPECT_THROW(codec.encode("a.all", NewJsonObject({{"shared", cycle}})), ProtocolError);
  cycle->Clear();
}

TEST_F(BodyCodec, UnknownFieldsAreSkippedByTheirWireType) {
  // Tag 13 is not described. It comes with wire types 0, 1, 2 and 5: a varint, eight bytes, a
  // length with two bytes, and four bytes.
  constexpr std::string_view unknown = "68 ffffffffffffffffff01  69 0102030405060708  6a 02 1001  6d 01020304";
  EXPECT_EQ(Decode(std::string(unknown) + "10 07"), R"({"hp":7})");
  EXPECT_EQ(DecodeRecord(std::string(unknown) + "18 02")->uid(), 1);
  EXPECT_TRUE(codec.decode("undescribed", FromHex("10 07")).IsNone());
}

TEST_F(BodyCodec, MalformedBodiesAreLoggedAndGiveNull) {
  // In order: a missing value, an unfinished varint, a number over 32 bits, a cut float, a cut
  // string, a huge count, a nested body that ends inside its field, a length past the end, wire
  // type 3, and an unknown field that runs out.
  for (const std::string_view bytes : {"10", "10 80", "10 ffffffff1f", "25 0000", "32 05 61", "18 ffffffff0f 01",
                                       "42 01 08 07", "42 7f", "6b 00", "6a 09 00"}) {
    EXPECT_EQ(Decode(bytes), "null") << bytes;
    EXPECT_EQ(log.Take("malformed body for route:a.all"), 1) << bytes;
  }

  // The depth includes the body itself: 4 gives 4a 04 12 02 12 00. At 65 the outer length is 126,
  // which still fits in one byte.
  const auto nested = [](int depth) {
    std::string bytes;
    for (int level = depth; level > 2; --level) bytes += Format("12 {0:x2}", 2 * (level - 3));
    return Format("4a {0:x2} {1}", 2 * (depth - 2), bytes);
  };
  EXPECT_NE(Decode(nested(64)), "null");
  EXPECT_EQ(Decode(nested(65)), "null");
  EXPECT_EQ(log.Take("nests too deep"), 1);
}

TEST_F(BodyCodec, RecordsHaveExactlyTheseBytes) {
  const auto state = RemoteCharState::Alloc();
  state->SetPosX(-38);
  EXPECT_EQ(ToHex(state->Encode()), "10 4b");
  state->Clear();
  EXPECT_EQ(ToHex(state->Encode()), "");

  const auto change = OnCharStageChage::Alloc();
  // The fields are set out of order yet come out by tag, unlike in a described body. The cleared
  // state is still written, with length 0.
  change->SetUid(1);
  change->SetState(state);
  change->SetCharID(3);
  EXPECT_EQ(ToHex(codec.encode("record", change)), "08 06 12 00 18 02");

  const auto argument = ParamInfo::Alloc();
  argument->SetName("hp");
  argument->SetIValueList({1, -1});
  EXPECT_EQ(ToHex(argument->Encode()), "0a 02 68 70 38 02 02 01");
}

TEST_F(BodyCodec, RecordsAndTheSampleDescriptionsAgreeOnEveryField) {
  // 4a is the state's length of 74 and 32 its argument's 50. The state's nine numbers differ, so
  // swapped fields would show.
  const std::string bytes = Spaced(
      "08 06  12 4a  08 02 10 04 18 06 20 08 28 0a 30 0c 38 0e 40 10 4a 01 65  52 01 32"
      "0a 01 6e 12 01 73 1d 0000c03f 21 00000000000004c0 28 03 35 02 0000003f 0000803e 38 01 0e"
      "45 0000c03f 4d 00002040 55 00006040  58 12  18 02");
  const auto change = DecodeRecord(bytes);
  ASSERT_TRUE(change);
  const RemoteCharState& state = *change->state();
  EXPECT_THAT((std::array{state.state(), state.posX(), state.posY(), state.posZ(), state.rotX(), state.rotY(),
                          state.rotZ(), state.rotW(), state.eulerAngleY()}),
              ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
  const ParamInfo& argument = *state.args().at(0);
  EXPECT_EQ(state.event() + argument.name() + argument.sValue(), "ens");
  EXPECT_THAT((std::array<double, 6>{argument.fValue(), argument.dValue(), double(argument.iValue()), argument.x(),
                                     argument.y(), argument.z()}),
              ElementsAre(1.5, -2.5, -2, 1.5, 2.5, 3.5));
  EXPECT_THAT(argument.fValueList(), ElementsAre(0.5f, 0.25f));
  EXPECT_EQ(ToHex(change->Clone()->Encode()), bytes);

  const ProtoSet sample = devserver::LoadProtos(SampleConfig());
  // The two sides are swapped against the fixture's codec, so this one decodes a client's upload
  // and encodes the server's push.
  const Protobuf relay(*sample.serverProtos, *sample.clientProtos);
  const Value upload = relay.decode("replicator.replicationHandler.uploadCharState", FromHex(bytes));
  EXPECT_EQ(ToHex(relay.encode("onCharStateChange", upload)), bytes);
}

TEST_F(BodyCodec, EmptyPartsOfARecordArePresent) {
  const auto withoutState = DecodeRecord("12 00");
  EXPECT_TRUE(withoutState->HasField(OnCharStageChage::kState));
  EXPECT_FALSE(withoutState->HasField(OnCharStageChage::kCharID));
  EXPECT_EQ(withoutState->state(), nullptr);

  const auto state = DecodeRecord("12 02 52 00")->state();
  EXPECT_TRUE(state->HasField(RemoteCharState::kArgs));
  EXPECT_THAT(state->args(), IsEmpty());
}

TEST_F(BodyCodec, ARecordOutgrowsItsFirstBuffer) {
  const auto state = RemoteCharState::Alloc();
  state->SetEvent(std::string(600, 'a'));
  const auto change = OnCharStageChage::Alloc();
  change->SetState(state);
  change->SetUid(1);
  // 600 is 4 * 128 + 88, hence d8 04; with its key and that length the state comes to 603, hence
  // db 04.
  EXPECT_EQ(ToHex(change->Encode()), "12 db 04 4a d8 04 " + HexOfText(state->event()) + " 18 02");
}

TEST_F(BodyCodec, NoRecordIsLostOrFreedTwice) {
  // The first body breaks in its second argument, after the state and one argument were begun;
  // those records must go back too.
  for (const std::string_view malformed : {"12 09 52 02 02 28 02 02 28 80 00", "12 03 52 7f 00", "12 05 08", "23"}) {
    EXPECT_EQ(DecodeRecord(malformed), nullptr) << malformed;
    EXPECT_EQ(log.Take("malformed body"), 1);
    EXPECT_EQ(RecordsOut(), 0) << malformed;
  }
  // These 1025 empty arguments take one byte each and their lengths fit, but they are refused for
  // their number.
  EXPECT_EQ(DecodeRecord("12 84 08 52 81 08" + std::string(2 * 1025, '0')), nullptr);
  EXPECT_EQ(log.Take("too many nested records"), 1);

  // The state and its args both come twice and the last wins, with 06 for 3. Replaced records have
  // gone back, which leaves the change, one state and one argument.
  const auto twice = DecodeRecord("12 05 52 01 02 28 02  12 0a 52 01 02 28 04 52 01 02 28 06");
  EXPECT_EQ(twice->state()->args().at(0)->iValue(), 3);
  EXPECT_EQ(RecordsOut(), 3);

  // A cleared record still points at its old state, which is no longer its to release.
  twice->Clear();
  twice->Release();
  EXPECT_EQ(RecordsOut(), 2);
}

TEST_F(BodyCodec, TheDictionarySortsClientRoutesAndAppendsTheRest) {
  // Z sorts before a by byte value. In the second list a keeps its 2 but still uses up a number,
  // so d gets 6.
  const ProtoSet set = BothWays(R"({"b":{},"a":{},"Z":{}})", R"(["c","a","d"])");
  EXPECT_EQ(ToJson(set.dict), R"({"Z":1,"a":2,"b":3,"c":4,"d":6})");
}

TEST_F(BodyCodec, DescriptionsAreParsedAndServerRoutesGainAMessageId) {
  // again repeats tag 1 and odd one lacks a part, so both are dropped, yet they count: msgID gets
  // 3 + 1 = 4. Client routes and the server's two-part route gain none.
  const ProtoSet set = BothWays(R"({"push": {"optional int32 a": 1, "optional int32 again": 1, "odd one": 2},
                                    "two.parts": {}, "three.dotted.parts": {}})");
  EXPECT_EQ(ToJson(set.serverProtos->Get("push")), R"({"a":{"option":"optional","type":"int32","tag":1},)"
                                                   R"("msgID":{"option":"optional","type":"uInt32","tag":4},)"
                                                   R"("__messages":{},"__tags":{"1":"a","4":"msgID"}})");
  EXPECT_TRUE(set.serverProtos->Get("two.parts")["msgID"].IsNone());
  EXPECT_EQ(set.serverProtos->Get("three.dotted.parts")["msgID"]["tag"].ToInt(), 1);
  EXPECT_TRUE(set.clientProtos->Get("push")["msgID"].IsNone());
}

}  // namespace
}  // namespace quillmoor::wire
