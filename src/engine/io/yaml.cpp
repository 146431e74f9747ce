/*
 * Converts between YAML text and `DataNode` trees. For reading, yaml-cpp sends events to a builder
 * that keeps a stack of open containers; each finished node goes into the innermost one or becomes
 * the root. Aliases are copied in as whole subtrees, under a limit on size and depth. Syntax
 * errors are rethrown through a node that carries the file name and line. Printing walks the tree
 * recursively into an emitter.
 */
#include "engine/io/yaml.hpp"

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <map>
#include <sstream>

namespace engine {
namespace {

/// Aliases of aliases grow exponentially, so the bytes that they may add to one document are limited.
constexpr size_t kAliasBudget = 16 * 1024 * 1024;

/// Turns the parser's events into a tree.
class TreeBuilder final : public YAML::EventHandler {
 public:
  // The name is shared, so the nodes do not each need a copy of it.
  explicit TreeBuilder(std::string fileName) : file_(std::make_shared<const std::string>(std::move(fileName))) {}

  DataNode TakeRoot() { return std::move(root_); }

  [[noreturn]] void Fail(const YAML::Mark& mark, std::string_view message) const { Placed({}, mark).Fail(message); }

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Complete(Placed({}, mark), anchor); }

  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& text) override {
    // yaml-cpp gives a quoted scalar without a tag of its own the tag "!". Keeping the difference
    // lets a quoted "12" be told from a plain 12.
    Complete(Placed(tag == "!" ? DataNode::Quoted(text) : DataNode::Scalar(text), mark), anchor);
  }

  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    const auto found = anchors_.find(anchor);
    // An anchor is stored when its node is complete, so in "&a [*a]" the alias finds nothing yet.
    if (found == anchors_.end()) Fail(mark, "an alias inside its own anchor");
    // Must come before the copy is made, so that an oversized one is refused first.
    Charge(found->second, static_cast<int>(open_.size()));
    Complete(found->second, YAML::NullAnchor);
  }

  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Open(Placed(DataNode::List(), mark), anchor);
  }

  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    Open(Placed(DataNode::Map(), mark), anchor);
  }

  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

 private:
  struct Container {
    DataNode node;
    YAML::anchor_t anchor;
    std::optional<DataNode> key = {};  ///< Read, and waiting for its value.
    DataNode merged = {};              ///< The value of "<<".
  };

  DataNode Placed(DataNode node, const YAML::Mark& mark) const {
    // The parser counts lines from 0.
    node.SetPlace(file_, mark.line + 1);
    return node;
  }

  // Adds up what a copy of the whole subtree costs. An alias to a list of three scalars adds four
  // nodes and their text; with two containers open, the list is at depth 2 and its items at 3. The
  // total runs over the document, and the walk stops as soon as it passes the budget.
  void Charge(const DataNode& copied, int depth) {
    aliasBytes_ += sizeof(DataNode) + copied.Key().size() + (copied.IsScalar() ? copied.AsText().size() : 0);
    if (aliasBytes_ > kAliasBudget || depth > DataNode::kMaxDepth) copied.Fail("the aliases expand too far");
    if (copied.IsScalar()) return;
    for (const DataNode& child : copied.IsMap() ? copied.Members() : copied.Items()) Charge(child, depth + 1);
  }

  void Open(DataNode node, YAML::anchor_t anchor) {
    if (std::ssize(open_) >= DataNode::kMaxDepth) node.Fail("nested too deeply");
    open_.push_back({std::move(node), anchor});
  }

  void Close() {
    Container closed = std::move(open_.back());
    // Taken off first, so that `Complete` sees the parent as the innermost container.
    open_.pop_back();
    // Merging waits until the map's own keys are all known, so they win wherever "<<" stood. With
    // a base of {a: 0, b: 2}, the map {<<: *base, a: 1} ends as a: 1, b: 2.
    for (const DataNode& member : closed.merged.Members()) {
      if (!closed.node.Find(member.Key())) closed.node.Set(member.Key(), member);
    }
    Complete(std::move(closed.node), closed.anchor);
  }

  void Complete(DataNode node, YAML::anchor_t anchor) {
    // The anchor's copy has to be made before the node is moved away below.
    if (anchor != YAML::NullAnchor) anchors_[anchor] = node;
    if (open_.empty()) {
      root_ = std::move(node);
    } else if (Container& parent = open_.back(); parent.node.IsList()) {
      parent.node.Append(std::move(node));
    } else if (!parent.key) {
      // In a map, nodes arrive in turn as key and value: for "a: 1" the first scalar is held here
      // and the second goes to `AddMember`.
      parent.key = std::move(node);
    } else {
      AddMember(parent, std::move(node));
    }
  }

  void AddMember(Container& map, DataNode value) {
    // Clearing the key makes the next node count as a key again.
    const DataNode key = *std::exchange(map.key, std::nullopt);
    if (map.node.Find(key.AsText())) key.Fail(fmt::format("the key '{}' is written twice", key.AsText()));

    // A block value begins below its key, and the key's line is the one that a person looks for.
    value.SetPlace(file_, key.Line());
    if (key.AsText() == "<<") {
      map.merged = std::move(value);
    } else {
      map.node.Set(key.AsText(), std::move(value));
    }
  }

  std::shared_ptr<const std::string> file_;
  // The innermost container is last.
  std::vector<Container> open_;
  std::map<YAML::anchor_t, DataNode> anchors_;
  size_t aliasBytes_ = 0;
  // Stays a none node when the document is empty.
  DataNode root_;
};

void Emit(const DataNode& node, YAML::Emitter& out) {
  switch (node.GetKind()) {
    case DataNode::Kind::None: out << YAML::Null; break;
    case DataNode::Kind::Scalar:
      // Without this a quoted text could come back from `ParseYaml` as a plain scalar.
      if (node.IsQuoted()) out << YAML::DoubleQuoted;
      out << node.AsText();
      break;
    case DataNode::Kind::List:
      // Block style has no way to write an empty list, so it becomes "[]", and an empty map "{}".
      if (node.Items().empty()) out << YAML::Flow;
      out << YAML::BeginSeq;
      for (const DataNode& item : node.Items()) Emit(item, out);
      out << YAML::EndSeq;
      break;
    case DataNode::Kind::Map:
      if (node.Members().empty()) out << YAML::Flow;
      out << YAML::BeginMap;
      // The argument is evaluated first, so the key is written before the call emits its value.
      for (const DataNode& member : node.Members()) Emit(member, out << YAML::Key << member.Key() << YAML::Value);
      out << YAML::EndMap;
      break;
  }
}

}  // namespace

DataNode ParseYaml(std::string_view text, std::string fileName) {
  TreeBuilder builder(std::move(fileName));
  std::istringstream stream{std::string(text)};
  try {
    YAML::Parser(stream).HandleNextDocument(builder);
  } catch (const YAML::Exception& error) {
    // `msg` is the bare message without a position, since `Fail` supplies the place itself.
    builder.Fail(error.mark, error.msg);
  }
  return builder.TakeRoot();
}

std::string PrintYaml(const DataNode& node) {
  YAML::Emitter out;
  Emit(node, out);
  return std::string(out.c_str(), out.size()) + '\n';
}

}  // namespace engine
