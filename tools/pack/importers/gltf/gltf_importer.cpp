/*
 * Turns a glTF model into assets: one SceneObject template for the node tree, and meshes,
 * materials, pictures and animation clips as named parts beside it. A first walk gives each node
 * of the scene a path, which bones and animation tracks later look up, so it has to finish before
 * anything else starts. Parts are made on first demand while the tree is built, and a cache makes
 * later users share them. The template itself goes to the source last.
 */
#include <algorithm>
#include <map>
#include <set>

#include "pack/importers/gltf/gltf_mesh.hpp"

namespace quillmoor::pack {
namespace {

using namespace engine;

/// Hands out names that are unique among themselves and can stand in a path or a reference.
class NameGiver {
 public:
  // A repeated name gets the kind as a suffix until it is free: three siblings named "Arm" become
  // "Arm", "Arm_Node" and "Arm_Node_Node".
  std::string Give(std::string name, std::string_view kind, int index) {
    std::ranges::replace_if(name, [](char c) { return c == '/' || c == '#' || c == ':'; }, '_');
    // "." and ".." would read as steps in a path. The result is never empty, which Part relies on.
    if (name.empty() || name == "." || name == "..") name = std::string(kind) + std::to_string(index);
    while (!taken_.insert(name).second) name += '_' + std::string(kind);
    return name;
  }

 private:
  std::set<std::string> taken_;
};

DataNode Numbers(Vector4 vector, int count) {
  DataNode list = DataNode::List();
  for (int i = 0; i < count; ++i) list.Append(DataNode::Number(vector[i]));
  return list;
}

// Takes at most four numbers and leaves the rest of `fill` as it is, so an empty list gives `fill`
// itself.
Vector4 ToVector(std::span<const double> numbers, Vector4 fill = {}) {
  for (int i = 0; i < std::min<int>(4, numbers.size()); ++i) fill[i] = static_cast<float>(numbers[i]);
  return fill;
}

// A node holds either a matrix of 16 numbers, column by column, or separate translation, rotation
// and scale. Absent ones fall back to no movement, no turn and a scale of one.
Matrix4 LocalMatrix(const tinygltf::Node& node) {
  const std::span numbers(node.matrix);
  if (numbers.size() == 16) {
    return {
        {ToVector(numbers), ToVector(numbers.subspan(4)), ToVector(numbers.subspan(8)), ToVector(numbers.subspan(12))}};
  }
  const Vector4 turn = ToVector(node.rotation, {0, 0, 0, 1});
  return Matrix4::Compose(ToVector(node.translation).XYZ(), Quaternion{turn.x, turn.y, turn.z, turn.w}.Normalized(),
                          ToVector(node.scale, Vector4::one).XYZ());
}

/// The file's scene becomes a template; its meshes, materials, pictures and animations become parts.
class GltfImporter {
 public:
  explicit GltfImporter(Source& source) : source_(source), file_(source), model_(file_.Model()) {}

  void Run() {
    // tinygltf gives -1 when the file names no default scene, and the first scene is taken then. A
    // file without scenes yields an empty root.
    const std::vector<int> roots = model_.scenes.empty()
                                       ? std::vector<int>()
                                       : file_.At(model_.scenes, std::max(model_.defaultScene, 0), "scene").nodes;
    NameNodes(roots, "", 0);
    // Clips pick their names first, since the game plays them by name.
    for (int i = 0; i < std::ssize(model_.animations); ++i) AddClip(i);

    DataNode root = DataNode::Map();
    AddChildren(root, roots);
    // Meshes that no node uses are still packed, as unskinned parts, after those that the tree
    // asked for.
    for (int i = 0; i < std::ssize(model_.meshes); ++i) {
      if (std::ranges::count(model_.nodes, i, &tinygltf::Node::mesh) == 0) MeshPart(i, -1);
    }
    source_.Add({.type = "SceneObject", .data = std::move(root)});
  }

 private:
  void NameNodes(const std::vector<int>& nodes, const std::string& parentPath, int depth) {
    if (depth > DataNode::kMaxDepth / 2) file_.Fail("the nodes nest too deeply");
    // Names need to differ only among siblings, since the parent's path tells the others apart.
    NameGiver names;
    for (const int index : nodes) {
      const auto& node = file_.At(model_.nodes, index, "node");
      const std::string path = parentPath + '/' + names.Give(node.name, "Node", index);
      // A cycle ends here too, because it comes back to a node that already has a path.
      if (!paths_.emplace(index, path).second) file_.Fail("a node has several parents");
      NameNodes(node.children, path, depth + 1);
    }
  }

  const std::string& PathOf(int node) const {
    if (!paths_.contains(node)) file_.Fail("a skin or an animation names a node outside the scene");
    return paths_.at(node);
  }

  void AddChildren(DataNode& parent, const std::vector<int>& nodes) {
    for (const int index : nodes) {
      const std::string& path = PathOf(index);
      // The key keeps its slash, so "/Rig/Hips" is stored as "/Hips" and a node named "position"
      // cannot overwrite the property. The index needs no check, as only nodes that NameNodes has
      // visited have a path.
      parent.Set(path.substr(path.rfind('/')), Object(model_.nodes[index]));
    }
  }

  DataNode Object(const tinygltf::Node& node) {
    // Mirroring the whole matrix and then taking it apart treats both forms of node alike. A
    // translation of (2, 1, 0) comes out as (-2, 1, 0).
    const Matrix4 local = Mirror(LocalMatrix(node));
    DataNode object;
    object.Set("position", Numbers(local.columns[3], 3));
    object.Set("rotation", Numbers(Vector4::FromXYZ(local.ExtractRotation().EulerAngles()), 3));
    object.Set("scale", Numbers(Vector4::FromXYZ(local.ExtractScale()), 3));
    if (node.mesh >= 0) object.Set(node.skin >= 0 ? "SkinnedMeshRenderer" : "MeshRenderer", Renderer(node));
    AddChildren(object, node.children);
    return object;
  }

  DataNode Renderer(const tinygltf::Node& node) {
    DataNode renderer, materials, bones;
    // This comes first because it checks the mesh and skin indices, which the lines below use
    // unchecked.
    renderer.Set("mesh", MeshPart(node.mesh, node.skin));
    // One material for each primitive, in order, to match the sub-meshes that ReadMesh makes. A
    // material used twice is listed twice.
    for (const auto& primitive : model_.meshes[node.mesh].primitives)
      materials.Append(MaterialPart(primitive.material));
    renderer.Set("materials", std::move(materials));
    if (node.skin < 0) return renderer;
    // Bones keep the order of the skin's joints, which is also the order of the mesh's bind poses
    // and what the vertices' bone indices count in.
    for (const int joint : model_.skins[node.skin].joints) bones.Append(DataNode::Quoted(PathOf(joint)));
    renderer.Set("bones", std::move(bones));
    return renderer;
  }

  /// Adds the part that `make` gives the first time that its key comes up, and gives the reference to it.
  DataNode Part(std::string_view type, std::pair<int, int> key, const std::string& name, auto make) {
    // The reference stays valid while `make` adds other parts, as a material does with its
    // picture, because inserting into a std::map moves no entries.
    std::string& part = parts_[{type, key}];
    if (part.empty()) {
      ImportedAsset asset = make();
      asset.type = type;
      asset.part = part = partNames_.Give(name, type, key.first);
      source_.Add(std::move(asset));
    }
    return DataNode::Quoted(source_.Reference(part));
  }

  // The skin belongs to the key because the bind poses are stored in the mesh. A mesh "Body" used
  // with two skins gives two parts, "Body" and, if that is free, "Body_Mesh".
  DataNode MeshPart(int index, int skinIndex) {
    const auto& mesh = file_.At(model_.meshes, index, "mesh");
    const auto* skin = skinIndex >= 0 ? &file_.At(model_.skins, skinIndex, "skin") : nullptr;
    return Part("Mesh", {index, skinIndex}, mesh.name,
                [&] { return ImportedAsset{.bytes = ReadMesh(file_, mesh, skin).Encode()}; });
  }

  // Primitives without a material have index -1 and share one part made from glTF's default
  // values.
  DataNode MaterialPart(int index) {
    const tinygltf::Material material =
        index >= 0 ? file_.At(model_.materials, index, "material") : tinygltf::Material();
    return Part("Material", {index, 0}, index >= 0 ? material.name : "Default", [&] {
      const auto& surface = material.pbrMetallicRoughness;
      DataNode data;
      data.Set("shader", DataNode::Quoted(material.alphaMode == "BLEND" ? "Transparent" : "Lit"));
      data.Set("_Color", Numbers(ToVector(surface.baseColorFactor, Vector4::one), 4));
      data.Set("_Emission", Numbers(ToVector(material.emissiveFactor), 4));
      if (const int texture = surface.baseColorTexture.index; texture >= 0) {
        // The picture is keyed by image and not by texture, so textures that differ only in their
        // sampler share one part.
        data.Set("_MainTex", PicturePart(file_.At(model_.textures, texture, "texture").source));
      }
      return ImportedAsset{.data = std::move(data)};
    });
  }

  DataNode PicturePart(int index) {
    const auto& image = file_.At(model_.images, index, "image");
    return Part("Texture", {index, 0}, image.name,
                [&] { return ImportedAsset{.bytes = {image.image.begin(), image.image.end()}}; });
  }

  void AddClip(int index) {
    const auto& animation = model_.animations[index];
    // The returned reference is dropped, since nothing in the template points to a clip; adding
    // the part is all that matters here.
    Part("AnimationClip", {index, 0}, animation.name, [&] {
      DataNode clip, tracks = DataNode::List();
      for (const auto& channel : animation.channels) {
        if (channel.target_path == "weights") continue;  // There are no morph targets to move.
        tracks.Append(Track(channel, file_.At(animation.samplers, channel.sampler, "sampler")));
      }
      clip.Set("tracks", std::move(tracks));
      return ImportedAsset{.data = std::move(clip)};
    });
  }

  DataNode Track(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler) const {
    const bool turns = channel.target_path == "rotation";
    const bool moves = channel.target_path == "translation";
    const bool cubic = sampler.interpolation == "CUBICSPLINE";
    const auto times = file_.ReadNumbers(sampler.input);
    const auto values = file_.ReadVectors(sampler.output);
    // A cubic key has three values, so 4 times need 12 values; otherwise it is one for each time.
    // The indexing below depends on this.
    if (values.size() != times.size() * (cubic ? 3 : 1)) file_.Fail("an animation's values do not match its times");

    const auto valueAt = [&](std::size_t i) {
      // Scales stay as they are, because mirroring both sides of a scaling cancels out.
      return Numbers(turns ? MirrorRotation(values[i]) : moves ? MirrorPoint(values[i]) : values[i], 4);
    };
    DataNode keys;
    for (std::size_t i = 0; i < times.size(); ++i) {
      DataNode key;
      key.Set("time", DataNode::Number(times[i]));
      // Cubic values come as in-tangent, value, out-tangent. Key 2 therefore finds them at 6, 7
      // and 8.
      key.Set("value", valueAt(cubic ? i * 3 + 1 : i));
      if (cubic) key.Set("inTangent", valueAt(i * 3));
      if (cubic) key.Set("outTangent", valueAt(i * 3 + 2));
      keys.Append(std::move(key));
    }

    DataNode track;
    // Track paths start below the template's root and have no leading slash: "/Rig/Hips" becomes
    // "Rig/Hips".
    track.Set("path", DataNode::Quoted(PathOf(channel.target_node).substr(1)));
    track.Set("channel", DataNode::Scalar(turns ? "Rotation" : moves ? "Position" : "Scale"));
    track.Set("interpolation", DataNode::Scalar(cubic ? "Cubic" : sampler.interpolation == "STEP" ? "Step" : "Linear"));
    track.Set("keys", std::move(keys));
    return track;
  }

  Source& source_;
  // Must stay declared before `model_`, which is bound to the model inside it during construction.
  const GltfFile file_;
  const tinygltf::Model& model_;
  std::map<int, std::string> paths_;  ///< Of the scene's nodes, each beginning with '/'.
  // Maps type and key to the part's name. It holds only a view of the type, so callers pass string
  // literals.
  std::map<std::pair<std::string_view, std::pair<int, int>>, std::string> parts_;
  NameGiver partNames_;
};

}  // namespace

PACK_IMPORTER(Models, ".gltf", ".glb") { GltfImporter(source).Run(); }

}  // namespace quillmoor::pack
