#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Data of the wrong form. The message begins with "file:line: " when the place is known.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A tree of texts, lists and ordered maps that remembers where it was written: what a YAML document reads as.
/// The typed readers throw a DataError that names that place.
class DataNode {
 public:
  enum class Kind : uint8_t { None, Scalar, List, Map };

  DataNode() = default;
  static DataNode Scalar(std::string text);
  /// A scalar that stays a text even where it looks like a number.
  static DataNode Quoted(std::string text);
  static DataNode Number(double number);
  static DataNode List(std::vector<DataNode> items = {});
  static DataNode Map();

  Kind GetKind() const { return kind_; }
  bool IsNone() const { return kind_ == Kind::None; }
  bool IsScalar() const { return kind_ == Kind::Scalar; }
  bool IsQuoted() const { return quoted_; }
  bool IsList() const { return kind_ == Kind::List; }
  bool IsMap() const { return kind_ == Kind::Map; }

  const std::string& AsText() const;
  bool AsBool() const;
  int64_t AsInt64() const;  ///< Decimal, or hexadecimal after "0x".
  int AsInt() const;
  double AsDouble() const;  ///< ".inf" and "-.inf" count as numbers.
  float AsFloat() const;
  std::optional<int64_t> TryInt64() const;
  std::optional<double> TryDouble() const;

  /// The items of a list; none counts as an empty list.
  std::span<const DataNode> Items() const;
  std::span<DataNode> Items();
  /// The items of a list of texts.
  std::vector<std::string> AsTexts() const;

  /// The values of a map in written order, each knowing its Key; none counts as an empty map.
  std::span<const DataNode> Members() const;
  std::span<DataNode> Members();
  const std::string& Key() const { return key_; }

  /// The member of a map; null when it is absent or this is no map.
  const DataNode* Find(std::string_view key) const;
  DataNode* Find(std::string_view key);
  /// The member of a map; a none node when it is absent, so that lookups can be chained.
  const DataNode& operator[](std::string_view key) const;
  /// The member of a map, which must be there.
  const DataNode& Require(std::string_view key) const;
  /// Refuses a map that has any other key.
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  /// Replaces or appends a member; turns none into a map.
  DataNode& Set(std::string key, DataNode value);
  /// Appends an item; turns none into a list.
  DataNode& Append(DataNode item);
  /// Removes a member and returns it; a none node when it is absent.
  DataNode Take(std::string_view key);
  /// Takes another content, keeping this node's key and place.
  void Replace(DataNode content);

  void SetPlace(std::shared_ptr<const std::string> file, int line);
  void SetPlace(const DataNode& other) { SetPlace(other.file_, other.line_); }
  std::string_view File() const { return file_ ? std::string_view(*file_) : std::string_view(); }
  int Line() const { return line_; }  ///< From 1; 0 when unknown.

  /// Throws a DataError at this node's place.
  [[noreturn]] void Fail(std::string_view message) const;

  /// A compact form without places, and its reader, which refuses damaged bytes with a DataError.
  std::string Encode() const;
  static DataNode Decode(std::string_view bytes);

  /// How deep lists and maps may nest in anything that is read.
  static constexpr int kMaxDepth = 128;

 private:
  friend class DataCodec;

  void Expect(Kind kind) const;

  Kind kind_ = Kind::None;
  bool quoted_ = false;
  int line_ = 0;
  std::string key_;
  std::string text_;
  std::vector<DataNode> children_;
  std::shared_ptr<const std::string> file_;
};

}  // namespace engine
