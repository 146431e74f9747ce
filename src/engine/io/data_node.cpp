/*
 * Implements a tree whose nodes hold nothing, a text, a list or a map, and keeps numbers and
 * booleans as text until a typed reader parses them. List items and map members share children_, a
 * member's key being stored in the member itself. Checks of form end in Fail, which puts the
 * node's place before the message when it is known. DataCodec writes the tree as bytes and reads
 * it back, with kinds, keys, texts and quoting but without places.
 */
#include "engine/io/data_node.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// The number must use up the whole text, so "12px" and an empty text give nothing. from_chars
// ignores the locale and refuses a leading '+', which is why callers strip it first.
template <class T, class... Options>
std::optional<T> ParseWhole(std::string_view text, Options... options) {
  T number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, options...);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::string_view WithoutPlus(std::string_view text) { return text.starts_with('+') ? text.substr(1) : text; }

std::string_view KindName(DataNode::Kind kind) {
  // Indexed by the value of Kind, so the order must match the enumeration.
  constexpr std::string_view kNames[] = {"nothing", "a single value", "a list", "a map"};
  return kNames[static_cast<size_t>(kind)];
}

}  // namespace

DataNode DataNode::Scalar(std::string text) {
  DataNode node;
  node.kind_ = Kind::Scalar;
  node.text_ = std::move(text);
  return node;
}

DataNode DataNode::Quoted(std::string text) {
  DataNode node = Scalar(std::move(text));
  node.quoted_ = true;
  return node;
}

DataNode DataNode::Number(double number) {
  // fmt would write "inf", which TryDouble refuses. For other numbers "{}" gives the shortest text
  // that reads back as the same value.
  if (std::isinf(number)) return Scalar(number < 0 ? "-.inf" : ".inf");
  return Scalar(fmt::format("{}", number));
}

DataNode DataNode::List(std::vector<DataNode> items) {
  DataNode node;
  node.kind_ = Kind::List;
  node.children_ = std::move(items);
  return node;
}

DataNode DataNode::Map() {
  DataNode node;
  node.kind_ = Kind::Map;
  return node;
}

void DataNode::Expect(Kind kind) const {
  if (kind_ != kind) Fail(fmt::format("expected {}, found {}", KindName(kind), KindName(kind_)));
}

const std::string& DataNode::AsText() const {
  Expect(Kind::Scalar);
  return text_;
}

bool DataNode::AsBool() const {
  const std::string& text = AsText();
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  Fail(fmt::format("expected true or false, found '{}'", text));
}

std::optional<int64_t> DataNode::TryInt64() const {
  // "0xFF" gives 255; from_chars does not take the prefix itself.
  if (text_.starts_with("0x")) return ParseWhole<int64_t>(std::string_view(text_).substr(2), 16);
  return ParseWhole<int64_t>(WithoutPlus(text_));
}

std::optional<double> DataNode::TryDouble() const {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (text_ == ".inf") return kInfinity;
  if (text_ == "-.inf") return -kInfinity;
  const auto number = ParseWhole<double>(WithoutPlus(text_));
  // from_chars also accepts the words "inf" and "nan". They are turned down here, leaving the
  // dotted spellings above as the only infinities.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

int64_t DataNode::AsInt64() const {
  if (const auto number = TryInt64()) return *number;
  // A list or map has an empty text and ends up here too; AsText then throws first, with the
  // message about the wrong kind.
  Fail(fmt::format("expected a whole number, found '{}'", AsText()));
}

int DataNode::AsInt() const {
  const int64_t number = AsInt64();
  if (!std::in_range<int>(number)) Fail(fmt::format("{} is out of range", number));
  return static_cast<int>(number);
}

double DataNode::AsDouble() const {
  if (const auto number = TryDouble()) return *number;
  Fail(fmt::format("expected a number, found '{}'", AsText()));
}

float DataNode::AsFloat() const {
  const double number = AsDouble();
  const auto narrowed = static_cast<float>(number);
  // 1e300 fits a double but not a float and is refused, while a written ".inf" passes.
  if (std::isinf(narrowed) && !std::isinf(number)) Fail(fmt::format("{} is out of range", number));
  return narrowed;
}

std::span<const DataNode> DataNode::Items() const {
  if (!IsNone()) Expect(Kind::List);
  return children_;
}

std::span<DataNode> DataNode::Items() {
  if (!IsNone()) Expect(Kind::List);
  return children_;
}

std::vector<std::string> DataNode::AsTexts() const {
  std::vector<std::string> texts;
  for (const DataNode& item : Items()) texts.push_back(item.AsText());
  return texts;
}

std::span<const DataNode> DataNode::Members() const {
  if (!IsNone()) Expect(Kind::Map);
  return children_;
}

std::span<DataNode> DataNode::Members() {
  if (!IsNone()) Expect(Kind::Map);
  return children_;
}

const DataNode* DataNode::Find(std::string_view key) const {
  if (!IsMap()) return nullptr;
  // A linear search, since the members stay in written order. Among equal keys the first one wins.
  const auto found = std::ranges::find(children_, key, &DataNode::key_);
  return found == children_.end() ? nullptr : &*found;
}

DataNode* DataNode::Find(std::string_view key) { return const_cast<DataNode*>(std::as_const(*this).Find(key)); }

const DataNode& DataNode::operator[](std::string_view key) const {
  // One shared node stands for whatever is absent, so the returned reference stays valid.
  static const DataNode none;
  const DataNode* member = Find(key);
  return member ? *member : none;
}

const DataNode& DataNode::Require(std::string_view key) const {
  Expect(Kind::Map);
  const DataNode* member = Find(key);
  if (!member) Fail(fmt::format("'{}' is missing", key));
  return *member;
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
  for (const DataNode& member : Members()) {
    if (std::ranges::find(keys, member.key_) == keys.end()) {
      member.Fail(fmt::format("unknown key '{}' (known: {})", member.key_, fmt::join(keys, ", ")));
    }
  }
}

DataNode& DataNode::Set(std::string key, DataNode value) {
  if (IsNone()) kind_ = Kind::Map;
  Expect(Kind::Map);
  value.key_ = std::move(key);
  // A replaced member keeps its position in the map but takes the place recorded in the new value.
  // The returned reference holds only until children_ next grows or shrinks.
  if (DataNode* member = Find(value.key_)) return *member = std::move(value);
  return children_.emplace_back(std::move(value));
}

DataNode& DataNode::Append(DataNode item) {
  if (IsNone()) kind_ = Kind::List;
  Expect(Kind::List);
  // An item that came out of a map still carries its old key.
  item.key_.clear();
  return children_.emplace_back(std::move(item));
}

DataNode DataNode::Take(std::string_view key) {
  DataNode* member = Find(key);
  if (!member) return {};
  // The content is moved out before the erase, which shifts later members down and would overwrite
  // it. The taken node keeps its key.
  DataNode taken = std::move(*member);
  children_.erase(children_.begin() + (member - children_.data()));
  return taken;
}

// `content` is a separate node by now, so it may come from one of this node's own children, which
// the last assignment destroys.
void DataNode::Replace(DataNode content) {
  kind_ = content.kind_;
  quoted_ = content.quoted_;
  text_ = std::move(content.text_);
  children_ = std::move(content.children_);
}

void DataNode::SetPlace(std::shared_ptr<const std::string> file, int line) {
  file_ = std::move(file);
  line_ = line;
}

void DataNode::Fail(std::string_view message) const {
  if (File().empty()) throw DataError(std::string(message));
  throw DataError(fmt::format("{}:{}: {}", File(), line_, message));
}

/// A node is its kind, then a text, or a count and that many children; a map puts its key before each child.
/// Counts and lengths are written seven bits to the byte.
class DataCodec {
 public:
  static void Write(const DataNode& node, std::string& out) {
    // The first byte is the kind, 0 to 3, or 4 for a quoted scalar, so quoting costs no extra
    // byte.
    out += static_cast<char>(node.quoted_ ? kQuotedScalar : static_cast<uint8_t>(node.kind_));
    if (node.IsNone()) return;
    if (node.IsScalar()) return WriteText(node.text_, out);

    WriteSize(node.children_.size(), out);
    for (const DataNode& child : node.children_) {
      if (node.IsMap()) WriteText(child.key_, out);
      Write(child, out);
    }
  }

  static void Read(std::string_view& in, DataNode& node, int depth) {
    const uint8_t kind = ReadByte(in);
    // The root has depth 0 and a node at depth 128 is still read. The limit keeps damaged bytes
    // from driving the recursion through the stack.
    if (kind > kQuotedScalar || depth > DataNode::kMaxDepth) Damaged();
    node.quoted_ = kind == kQuotedScalar;
    node.kind_ = node.quoted_ ? DataNode::Kind::Scalar : static_cast<DataNode::Kind>(kind);
    if (node.IsNone()) return;
    if (node.IsScalar()) {
      node.text_ = ReadText(in);
      return;
    }

    for (size_t left = ReadSize(in); left > 0; --left) {
      DataNode& child = node.children_.emplace_back();
      if (node.IsMap()) child.key_ = ReadText(in);
      Read(in, child, depth + 1);
    }
  }

  [[noreturn]] static void Damaged() { throw DataError("the encoded data is damaged"); }

 private:
  static constexpr uint8_t kQuotedScalar = 4;  ///< Follows the values of DataNode::Kind.

  static void WriteSize(size_t size, std::string& out) {
    // The lowest seven bits go first, and the top bit marks that more follow: 300 becomes the
    // bytes AC 02.
    for (; size >= 0x80; size >>= 7) out += static_cast<char>(size | 0x80);
    out += static_cast<char>(size);
  }

  static void WriteText(std::string_view text, std::string& out) {
    WriteSize(text.size(), out);
    out += text;
  }

  static uint8_t ReadByte(std::string_view& in) {
    if (in.empty()) Damaged();
    const auto byte = static_cast<uint8_t>(in.front());
    in.remove_prefix(1);
    return byte;
  }

  /// Whatever is counted takes at least a byte, so no size can exceed what is left.
  static size_t ReadSize(std::string_view& in) {
    size_t size = 0;
    // Takes five bytes at most, which is 35 bits; a longer run counts as damage.
    for (int shift = 0; shift < 35; shift += 7) {
      const uint8_t byte = ReadByte(in);
      size |= static_cast<size_t>(byte & 0x7F) << shift;
      // Checked here so that ReadText can cut off `size` bytes without a test of its own, and a
      // forged count cannot start a huge list.
      if (byte < 0x80 && size <= in.size()) return size;
      if (byte < 0x80) break;
    }
    Damaged();
  }

  static std::string_view ReadText(std::string_view& in) {
    const size_t size = ReadSize(in);
    const std::string_view text = in.substr(0, size);
    in.remove_prefix(size);
    return text;
  }
};

std::string DataNode::Encode() const {
  std::string bytes;
  DataCodec::Write(*this, bytes);
  return bytes;
}

DataNode DataNode::Decode(std::string_view bytes) {
  DataNode node;
  DataCodec::Read(bytes, node, 0);
  // Bytes left over after a complete tree count as damage too.
  if (!bytes.empty()) DataCodec::Damaged();
  return node;
}

}  // namespace engine
