#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset_builder.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

/// The objects of one template or scene while they are built, under the keys that its references use.
///
/// A packed object is a map of its "key", its properties, its "components" and its "children". A component is its "key"
/// and its "layers": one [depth, fields] for each source file that gave it fields, the base first. `depth` leads from
/// the component's object up to the root of that file, where the file's references begin.
class Hierarchy {
 public:
  struct Part {
    const DataNode* data;
    Ref<Component> component;
  };

  struct Node {
    std::string_view key;
    Node* parent = nullptr;
    Ref<SceneObject> object = {};  ///< None at the top of a scene.
    std::vector<Part> parts = {};
    std::vector<Node> children = {};
  };

  /// Makes the objects and components, dormant and with default fields.
  Hierarchy(const DataNode& data, bool isScene, AssetLinker& linker, Scene& scene);

  const Node& Top() const { return top_; }

  /// The object at `path`, as `from` sees it in the file whose root is `scope`; null when there is none.
  static const Node* FindNode(const Node& from, const Node& scope, std::string_view path, const DataNode& place);

 private:
  void Build(const DataNode& data, Node& node);
  void BuildChildren(const DataNode& data, Node& node);

  AssetLinker& linker_;
  Scene& scene_;
  Node top_;
};

/// A key without the "#label" that tells equal names apart.
inline std::string_view WithoutLabel(std::string_view key) { return key.substr(0, key.find('#')); }

}  // namespace engine
