/*
 * Makes an asset, template or scene from packed data in two steps: the constructor creates the
 * result, and Fill reads the fields into it. References can therefore be resolved to objects whose
 * own fields are still unread. While fields are read, LinkedInput turns each reference into a
 * handle by trying the object's own hierarchy, the linker and the built-in assets, as the declared
 * type allows. A reference whose target cannot be found fails at its place in the data.
 */
#include "engine/assets/asset_builder.hpp"

#include <cxxabi.h>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/private/hierarchy.hpp"
#include "engine/core/format.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

using Node = Hierarchy::Node;

/// The class or interface that a reference field is declared with.
class Wanted {
 public:
  // The field's pointer type yields the class it points to, which is all there is to go by when
  // that class has no TypeInfo.
  explicit Wanted(const Shape& shape)
      : described_(shape.Class()), type_(*static_cast<const abi::__pointer_type_info*>(shape.pointerType)->__pointee) {}

  bool Accepts(Object& object) const {
    if (described_) return object.GetType().IsA(*described_);
    // An interface without a description is tested through C++ type information. Upcast is given
    // the start of the complete object, to match its dynamic typeid.
    return detail::Upcast(dynamic_cast<void*>(&object), typeid(object), type_) != nullptr;
  }

  /// Null when the field takes objects or components.
  const TypeInfo* AssetClass() const { return described_ && described_->IsA(TypeOf<Asset>()) ? described_ : nullptr; }
  bool IsAnyObject() const { return described_ == &TypeOf<Object>(); }
  std::string Name() const { return described_ ? described_->name : detail::ShortTypeName(type_); }

 private:
  const TypeInfo* described_;
  const std::type_info& type_;
};

/// "where:Component", in which either half may be missing.
struct Address {
  // "Door:Light" splits into "Door" and "Light", "Door" leaves the component empty, and ":Light"
  // leaves where empty. Both halves are views, so the text must outlive them.
  explicit Address(std::string_view text) : where(text.substr(0, text.find(':'))) {
    if (where.size() < text.size()) component = text.substr(where.size() + 1);
  }

  std::string_view where, component;
};

/// The object itself if that will do, or else its first component that will.
Object* Pick(SceneObject& object, std::string_view className, const Wanted& wanted) {
  if (className.empty() && wanted.Accepts(object)) return &object;
  for (Component* component : object.Components()) {
    // The name has to match exactly; the name of a base class does not find a component derived
    // from it.
    if ((className.empty() || component->GetType().name == className) && wanted.Accepts(*component)) return component;
  }
  return nullptr;
}

// Parts are matched by their key in the data first. After that the key is tried as a class name on
// the finished object, where an empty key accepts the object itself.
Object* Pick(const Node& node, std::string_view key, const Wanted& wanted) {
  for (const Hierarchy::Part& part : node.parts) {
    if ((*part.data)["key"].AsText() == key && wanted.Accepts(*part.component)) return part.component.Get();
  }
  return node.object ? Pick(*node.object, key, wanted) : nullptr;
}

AssetRef<Asset> NewAsset(const TypeInfo* type, const DataNode& place, std::string_view name, AssetLinker& linker) {
  // Fail does not return, so the lines below can rely on a type that is an asset and can be
  // created.
  if (!type || !type->IsA(TypeOf<Asset>()) || !type->create) place.Fail("no asset of this class can be made from data");
  auto& asset = static_cast<Asset&>(type->CreateObject());
  asset.SetName(std::string(name));
  // The linker hears of the asset while it is still empty; the callers load its content later.
  linker.Made(asset);
  return asset;
}

/// Reads the data of one asset, or one layer of a component's fields.
class LinkedInput final : public AssetInput {
 public:
  LinkedInput(const DataNode& data, std::string_view bytes, AssetLinker& linker, const Node* owner = nullptr,
              const Node* scope = nullptr)
      : data_(data), bytes_(bytes), linker_(linker), owner_(owner), scope_(scope) {}

  const DataNode& Data() const override { return data_; }
  std::string_view Bytes() const override { return bytes_; }

 private:
  Handle Resolve(const DataNode& data, const Shape& shape) override {
    const Wanted wanted(shape);
    // For an asset field a map is the asset itself, written in place, and anything else is the
    // address of one.
    if (const TypeInfo* type = wanted.AssetClass())
      return data.IsMap() ? MakeInline(data, *type) : FindAsset(data, *type);

    // An AssetRef is not redirected in a copy, so it never names a piece of the template that holds it.
    if (owner_ && shape.kind == Shape::Kind::Reference) {
      if (const Object* local = FindLocal(data, wanted)) return local->GetHandle();
    }
    // Only a field declared as plain Object takes whatever the linker finds; others go on to look
    // for a fitting object or component in a template.
    if (wanted.IsAnyObject()) {
      if (const auto linked = linker_.Link(data, TypeOf<Object>())) return linked->GetHandle();
    }
    return FindInTemplate(data, wanted);
  }

  Handle FindAsset(const DataNode& data, const TypeInfo& type) {
    // An address the linker does not know goes on to the built-in assets. One that it knows but
    // that holds nothing, or an asset of another class, gives an empty reference without failing.
    if (const auto linked = linker_.Link(data, type)) {
      return *linked && (*linked)->GetType().IsA(type) ? linked->GetHandle() : Handle();
    }
    if (const AssetRef<Asset> builtIn = FindBuiltInAsset(type, data.AsText())) return builtIn.GetHandle();
    data.Fail(Format("there is no {0} '{1}'", type.name, data.AsText()));
  }

  /// An asset written in the field that uses it, as its data or as "Subclass: data".
  Handle MakeInline(const DataNode& data, const TypeInfo& declared) {
    // A single member whose key names a class derived from the declared one, or that class itself,
    // is read as "Subclass: data". Any other map is taken whole as the data of the declared class.
    const TypeInfo* named = data.Members().size() == 1 ? TypeInfo::Find(data.Members().front().Key()) : nullptr;
    const bool isNamed = named && named->IsA(declared);
    const AssetRef<Asset> asset = NewAsset(isNamed ? named : &declared, data, data.Key(), linker_);

    DataNode content = isNamed ? data.Members().front() : data;
    // A class with a described field called "name" keeps this entry for it. Otherwise it replaces
    // the name taken from the key.
    if (content.Find("name") && !asset->GetType().FindField("name")) asset->SetName(content.Take("name").AsText());
    // No owner is passed on, so references inside an inline asset are not looked up among the
    // objects of the surrounding hierarchy.
    LinkedInput input(content, {}, linker_);
    RunAssetLoader(*asset, input);
    return asset.GetHandle();
  }

  const Object* FindLocal(const DataNode& data, const Wanted& wanted) const {
    const Address address(data.AsText());
    // Text without a colon may mean a component on the same object, so "Light" is tried there
    // before it is taken as the path of an object.
    if (address.component.empty() && !address.where.empty()) {
      if (const Object* beside = Pick(*owner_, address.where, wanted)) return beside;
    }
    const Node* node = Hierarchy::FindNode(*owner_, *scope_, address.where, data);
    // Null lets Resolve go on to the linker. Once the object is found, though, a missing component
    // is an error and the search ends.
    if (!node) return nullptr;
    if (const Object* target = Pick(*node, address.component, wanted)) return target;
    data.Fail(Format("'{0}' has no {1}", address.where, address.component.empty() ? wanted.Name() : address.component));
  }

  Handle FindInTemplate(const DataNode& data, const Wanted& wanted) {
    const Address address(data.AsText());
    // The linker gets only the part before the colon: for "Door:Light" it looks up "Door", and
    // Pick then finds "Light" on the result.
    DataNode path = data;
    path.Replace(DataNode::Scalar(std::string(address.where)));
    const auto linked = linker_.Link(path, TypeOf<SceneObject>());
    if (!linked) data.Fail(Format("there is no object or template '{0}'", address.where));

    const Ref<SceneObject> root = Cast<SceneObject>(*linked);
    // A link that leads to no scene object leaves the field empty, unlike an unknown address,
    // which fails above.
    if (!root) return {};
    if (const Object* target = Pick(*root, address.component, wanted)) return target->GetHandle();
    data.Fail(Format("the template '{0}' has no {1}", data.AsText(), wanted.Name()));
  }

  const DataNode& data_;
  std::string_view bytes_;
  AssetLinker& linker_;
  const Node* owner_;  ///< The object whose component is being read; null in an asset.
  // FindLocal uses it whenever owner_ is set, so the two are given together or not at all.
  const Node* scope_;
};

void FillLayer(const DataNode& layer, const Node& node, Component& component, AssetLinker& linker) {
  // A layer is a pair: the number of levels to climb for its scope, then the fields.
  if (layer.Items().size() != 2) layer.Fail("a component's fields are damaged");
  const Node* scope = &node;
  // A depth of 2 makes the grandparent the scope for paths; the climb ends early at the top of the
  // hierarchy.
  for (int depth = layer.Items()[0].AsInt(); depth > 0 && scope->parent; --depth) scope = scope->parent;

  DataNode fields = layer.Items()[1];
  // A component's on/off state is set through SetEnabled, unless its class describes a field of
  // that name, which then gets the value from ReadFields.
  if (fields.Find("enabled") && !component.GetType().FindField("enabled")) {
    component.SetEnabled(fields.Take("enabled").AsBool());
  }
  LinkedInput(fields, {}, linker, &node, scope).ReadFields(fields, component);
}

void FillTree(const Node& node, AssetLinker& linker) {
  for (const Hierarchy::Part& part : node.parts) {
    // Layers are read in stored order, so when two of them give the same field, the later one is
    // read last.
    for (const DataNode& layer : (*part.data)["layers"].Items()) FillLayer(layer, node, *part.component, linker);
  }
  for (const Node& child : node.children) FillTree(child, linker);
}

}  // namespace

// The content is decoded_ when the asset comes with encoded data, and the packed data itself
// otherwise.
AssetBuilder::AssetBuilder(const PackedAsset& packed, AssetLinker& linker, Scene* scene)
    : packed_(packed),
      decoded_(packed.encodedData.empty() ? DataNode() : DataNode::Decode(packed.encodedData)),
      data_(packed.encodedData.empty() ? packed.data : decoded_),
      linker_(linker) {
  if (packed.IsTemplate() || packed.IsScene()) {
    // Without a scene the objects are made in the one that holds the templates.
    hierarchy_ = std::make_unique<Hierarchy>(data_, packed.IsScene(), linker, scene ? *scene : Scene::Templates());
    result_ = hierarchy_->Top().object;
  } else {
    result_ = NewAsset(TypeInfo::Find(packed.type), data_, packed.ShortName(), linker);
  }
}

// Defined here, where Hierarchy is a complete type and can be deleted.
AssetBuilder::~AssetBuilder() = default;

void AssetBuilder::Fill() {
  if (hierarchy_) return FillTree(hierarchy_->Top(), linker_);
  LinkedInput input(data_, packed_.bytes, linker_);
  // Without a hierarchy the result came from NewAsset, so the cast to Asset holds.
  RunAssetLoader(static_cast<Asset&>(*result_), input);
}

}  // namespace engine
