#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/data_node.hpp"
#include "engine/scene/scene_object.hpp"

/// Teaches the packer a kind of source file by its endings; put it in a file of tools/pack/importers/.
///
///     PACK_IMPORTER(Pictures, ".png", ".jpg") {
///       source.Add({.type = "Texture", .data = source.Options(), .bytes = source.Bytes()});
///     }
///
/// The longest ending that fits a file wins, and every importer of that ending runs. A YAML source needs no importer:
/// "NAME.CLASS.yaml" (in any case: "stone.material.yaml") is an asset of that class, with the YAML as its data.
#define PACK_IMPORTER(Name, ...)                                                                          \
  static void Import##Name(::quillmoor::pack::Source& source);                                            \
  static const bool importerOf##Name = ::quillmoor::pack::RegisterImporter({__VA_ARGS__}, &Import##Name); \
  static void Import##Name(::quillmoor::pack::Source& source)

namespace quillmoor::pack {

using engine::DataNode;

/// Gives the dormant roots of the scene, or else the template, that a reference names. Throws when there is none.
using RootFinder = std::function<std::vector<engine::Ref<engine::SceneObject>>(const DataNode& reference)>;
using Baker = std::function<std::string(const RootFinder& findRoots)>;

struct ImportedAsset {
  /// A described asset class, which gets `data` and `bytes` through its loader (engine/assets/asset_loader.hpp);
  /// or "SceneObject" for a template, or "Scene", with `data` in the spelling of docs/content.md.
  std::string type;
  DataNode data = {};
  std::string bytes = {};

  /// Empty for the file's main asset. A further asset is named by its part and referred to as "file#part".
  std::string part = {};
  /// Another name that references may use, such as a shader's own.
  std::string alias = {};
  /// The game asks for it by name, so it gets a bundle of its own. Other assets are packed with their users.
  bool standalone = false;
  /// Makes `bytes` from other assets, once all of them are loaded. What it reads is not packed on its account.
  Baker bake = {};
};

/// One source file on its way through an importer. Throw, or call Fail, to refuse it.
class Source {
 public:
  /// From the content root: "character/hero/body.png".
  virtual const std::string& Path() const = 0;
  /// The file name without the importer's ending: "body".
  virtual const std::string& Name() const = 0;
  virtual const std::string& Bytes() const = 0;

  /// The file read as YAML.
  DataNode Yaml() const;
  /// The YAML file of the same name plus ".yaml" ("body.png.yaml"); a none node when there is no such file.
  virtual DataNode Options() const = 0;
  /// The bytes of another source file, named from this one's folder or else from the content root.
  virtual std::string ReadOther(std::string_view path) const = 0;

  virtual void Add(ImportedAsset asset) = 0;
  /// The text by which data refers to a part of this file.
  std::string Reference(std::string_view part) const { return Path() + "#" + std::string(part); }

  [[noreturn]] void Fail(std::string_view message) const;

 protected:
  ~Source() = default;
};

using Importer = void (*)(Source& source);
bool RegisterImporter(std::initializer_list<std::string_view> endings, Importer importer);

}  // namespace quillmoor::pack
