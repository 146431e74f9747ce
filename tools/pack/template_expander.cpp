/*
 * Flattens templates and scenes into plain trees. An asset's members are applied in turn to a
 * draft of its root object; bases are expanded first and merged in, and what follows overrides or
 * removes parts of them. Component fields stay in layers, earliest first, so that later ones
 * prevail. Finished drafts are kept by catalog entry for further uses, and each is also written
 * back as its asset's data.
 */
#include "pack/template_expander.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/types/type.hpp"

namespace quillmoor::pack {
namespace {

using namespace engine;

constexpr std::string_view kProperties[] = {"name", "active", "tag", "layer", "position", "rotation", "scale"};

/// Each level takes two of a bundle's levels of data, and the fields of the deepest components need some too.
constexpr int kDeepestChild = DataNode::kMaxDepth / 2 - 16;

/// A few classes have names in lower case.
bool NamesComponent(std::string_view key) {
  if (!key.empty() && std::isupper(static_cast<unsigned char>(key[0]))) return true;
  // The lookup ignores '#' and what follows, so "abc#2" is looked up as "abc". The suffix stays in
  // the key, which lets one object hold both as separate components.
  return TypeInfo::Find(key.substr(0, key.find('#'))) != nullptr;
}

/// The fields that one file gives a component.
struct FieldLayer {
  int depth;  ///< How far the component's object is below the root of that file.
  DataNode fields;
};

struct ComponentDraft {
  std::string key;
  std::vector<FieldLayer> layers = {};
};

struct ObjectDraft {
  std::string key;
  DataNode properties = DataNode::Map();
  std::vector<ComponentDraft> components = {};
  std::vector<ObjectDraft> children = {};
};

bool IsRemoval(const DataNode& node) { return node.IsScalar() && node.AsText() == "remove"; }

// `key` has to stay the first member of both draft types, since a new draft is built from it
// alone. The returned reference holds only until the list grows again.
template <class Draft>
Draft& FindOrAdd(std::vector<Draft>& drafts, std::string_view key) {
  const auto found = std::ranges::find(drafts, key, &Draft::key);
  return found != drafts.end() ? *found : drafts.emplace_back(Draft{std::string(key)});
}

template <class Draft>
void Remove(std::vector<Draft>& drafts, std::string_view key, const DataNode& place) {
  if (std::erase_if(drafts, [&](const Draft& draft) { return draft.key == key; }) == 0) {
    place.Fail(fmt::format("there is no '{}' to remove", key));
  }
}

/// A field that is given again is dropped from the earlier layers, so that what it named is not loaded for nothing.
/// Two maps stay, because a record takes the members of both.
void AddLayer(ComponentDraft& component, const DataNode& fields, int depth) {
  // If an earlier layer has a: 1 and m: {x: 1}, and the new one a: 2 and m: {y: 2}, the earlier
  // one keeps only m.
  for (const DataNode& field : fields.Members()) {
    for (FieldLayer& earlier : component.layers) {
      if (!field.IsMap() || !earlier.fields[field.Key()].IsMap()) earlier.fields.Take(field.Key());
    }
  }
  // Added even when it brings no fields, so a component draft has at least one layer, which ToData
  // needs for the key's place.
  component.layers.push_back({depth, fields});
}

DataNode ToData(const ComponentDraft& component) {
  DataNode key = DataNode::Scalar(component.key);
  key.SetPlace(component.layers.front().fields);

  DataNode data;
  data.Set("key", std::move(key));
  DataNode& layers = data.Set("layers", DataNode::List());
  for (const FieldLayer& layer : component.layers) {
    layers.Append(DataNode::List({DataNode::Number(layer.depth), layer.fields}));
  }
  return data;
}

DataNode ToData(const ObjectDraft& object, int depth = 0) {
  if (depth > kDeepestChild) throw DataError("the objects are nested too deeply");

  DataNode data = object.properties;
  // Properties come only from kProperties, which has none of the three names set here, so nothing
  // is overwritten.
  data.Set("key", DataNode::Scalar(object.key));
  DataNode& components = data.Set("components", DataNode::List());
  for (const ComponentDraft& component : object.components) components.Append(ToData(component));
  DataNode& children = data.Set("children", DataNode::List());
  for (const ObjectDraft& child : object.children) children.Append(ToData(child, depth + 1));
  return data;
}

class Expander {
 public:
  explicit Expander(Catalog& catalog) : catalog_(catalog) {}

  const ObjectDraft& Expand(const CatalogEntry& entry, const DataNode& place) {
    // An entry without a draft marks an expansion under way: if A starts from B and B from A, the
    // second visit to A finds it and fails. Nested calls add entries meanwhile, which leaves a
    // std::map's iterators valid.
    const auto [known, isNew] = expanded_.try_emplace(&entry);
    if (known->second) return *known->second;
    if (!isNew) place.Fail(fmt::format("{} would contain itself", entry.asset.path));

    ObjectDraft root{std::string(entry.asset.ShortName())};
    try {
      if (entry.asset.IsScene()) CheckOnlyObjects(entry.asset.data);
      Apply(entry.asset.data, root, 0);
    } catch (const DataError&) {
      // Otherwise the next use of this asset would be reported as containing itself instead of
      // with its real problem.
      expanded_.erase(known);
      throw;
    }
    return known->second.emplace(std::move(root));
  }

 private:
  static void CheckOnlyObjects(const DataNode& scene) {
    for (const DataNode& member : scene.Members()) {
      if (!member.Key().starts_with('/') && member.Key() != "from") {
        member.Fail("a scene holds only objects, written as '/Name:'");
      }
    }
  }

  void Apply(const DataNode& data, ObjectDraft& object, int depth) {
    if (data.IsScalar()) return StartFrom(data, object);
    // Taken first wherever it stands among the members, because StartFrom clears the object and
    // would discard whatever had been applied before.
    if (const DataNode* base = data.Find("from")) StartFrom(*base, object);

    for (const DataNode& member : data.Members()) {
      const std::string& key = member.Key();
      if (key.starts_with('/')) {
        ApplyToChild(member, std::string_view(key).substr(1), object, depth + 1);
      } else if (NamesComponent(key)) {
        ApplyToComponent(member, object, depth);
      } else if (std::ranges::find(kProperties, key) != std::end(kProperties)) {
        object.properties.Set(key, member);
      } else if (key != "from") {
        member.Fail(
            fmt::format("unknown key '{}': an object has from, {}, components as 'Class:' and children as "
                        "'/Name:'",
                        key, fmt::join(kProperties, ", ")));
      }
    }
  }

  /// The first base replaces what the object had; further ones add their components and children to it.
  void StartFrom(const DataNode& bases, ObjectDraft& object) {
    object = ObjectDraft{object.key};
    for (const DataNode& reference : bases.IsList() ? bases.Items() : std::span(&bases, 1)) {
      const CatalogEntry* base = catalog_.Find(reference, *TypeInfo::Find(PackedAsset::kTemplate));
      if (!base) reference.Fail(fmt::format("there is no template '{}'", reference.AsText()));
      Merge(Expand(*base, reference), object);
    }
    // A base's own name is not inherited, though its children keep theirs; a "name" beside "from"
    // is applied later and stays.
    object.properties.Take("name");
  }

  static void Merge(const ObjectDraft& base, ObjectDraft& object) {
    for (const DataNode& property : base.properties.Members()) object.properties.Set(property.Key(), property);
    for (const ComponentDraft& component : base.components) {
      ComponentDraft& merged = FindOrAdd(object.components, component.key);
      // The depth stays as counted in the base's file: a component in the base's child "/A" keeps
      // 1, even when the base is used for "/X" and the component ends up two levels down.
      for (const FieldLayer& layer : component.layers) AddLayer(merged, layer.fields, layer.depth);
    }
    for (const ObjectDraft& child : base.children) Merge(child, FindOrAdd(object.children, child.key));
  }

  void ApplyToChild(const DataNode& data, std::string_view path, ObjectDraft& parent, int depth) {
    const size_t slash = path.find('/');
    const std::string_view key = path.substr(0, slash);
    if (key.empty()) data.Fail("a child needs a name");

    // For "/A/B" at the root, "A" must already exist, from a base or an earlier member; only the
    // last name, "B", can be created or removed, at depth 2.
    if (slash != path.npos) {
      const auto child = std::ranges::find(parent.children, key, &ObjectDraft::key);
      if (child == parent.children.end()) data.Fail(fmt::format("'{}' has no child '{}'", parent.key, key));
      ApplyToChild(data, path.substr(slash + 1), *child, depth + 1);
    } else if (IsRemoval(data)) {
      Remove(parent.children, key, data);
    } else {
      Apply(data, FindOrAdd(parent.children, key), depth);
    }
  }

  static void ApplyToComponent(const DataNode& data, ObjectDraft& object, int depth) {
    if (IsRemoval(data)) return Remove(object.components, data.Key(), data);
    AddLayer(FindOrAdd(object.components, data.Key()), data, depth);
  }

  Catalog& catalog_;
  std::map<const CatalogEntry*, std::optional<ObjectDraft>> expanded_;  ///< None while it is being expanded.
};

}  // namespace

void ExpandTemplates(Catalog& catalog, Problems& problems) {
  // One expander serves the whole loop: once an asset's data is rewritten it can no longer be read
  // as a template, so later references need the draft kept here.
  Expander expander(catalog);
  for (CatalogEntry& entry : catalog.Entries()) {
    PackedAsset& asset = entry.asset;
    if (!asset.IsTemplate() && !asset.IsScene()) continue;
    problems.Attempt(asset.path, [&] { asset.data = ToData(expander.Expand(entry, asset.data)); });
  }
}

}  // namespace quillmoor::pack
