/*
 * Checks that YAML text becomes a node tree that keeps its values and their lines, survives
 * printing and encoding, and is refused when it would grow or nest without bound.
 */
#include "engine/io/yaml.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

TEST(YamlTest, MergesAnchorsAndKnowsWhereEachValueWasWritten) {
  const DataNode root = ParseYaml("base: &b {hp: 5, speed: 1}\nboss:\n  <<: *b\n  hp: many", "units.yaml");
  EXPECT_EQ(root["boss"]["speed"].AsInt(), 1);
  EXPECT_TRUE(root["nobody"]["speed"].IsNone());
  EXPECT_THAT([&] { root["boss"]["hp"].AsInt(); }, ThrowsMessage<DataError>(StartsWith("units.yaml:4: ")));
}

TEST(YamlTest, PrintingAndEncodingKeepEveryText) {
  DataNode root;
  // Key and value are the same text, so each copy can be checked against itself.
  for (const char* text : {"", "null", "~", "a: b", "two\nlines", " é ", "#1"}) root.Set(text, DataNode::Scalar(text));

  for (const DataNode& copy : {ParseYaml(PrintYaml(root)), DataNode::Decode(root.Encode())}) {
    ASSERT_EQ(copy.Members().size(), 7u);
    for (const DataNode& member : copy.Members()) EXPECT_EQ(member.AsText(), member.Key());
  }
}

TEST(YamlTest, RefusesDocumentsThatWouldExhaustMemoryOrTheStack) {
  std::string laughs = "l0: &l0 [x, x]\n";
  // Each level doubles the one before: l0 holds 2 items, and l39 would hold 2^40.
  for (int i = 1; i < 40; ++i) laughs += fmt::format("l{0}: &l{0} [*l{1}, *l{1}]\n", i, i - 1);

  for (const std::string& text : {laughs, std::string(5000, '['), std::string("&a [*a]")}) {
    EXPECT_THROW(ParseYaml(text), DataError);
  }
  EXPECT_THROW(DataNode::Decode("\x02\xFF\xFF\xFF\xFF\x0F"), DataError);
}

}  // namespace
}  // namespace engine
