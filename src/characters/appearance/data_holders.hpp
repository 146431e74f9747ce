#pragma once

#include "engine/assets/text_asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

// What carries a data asset into a scene or a template.
namespace quillmoor {

/// Loads baked navigation graphs into the scene's pathfinder at its first frame.
class RecastGraphLoader : public Component {
 public:
  void FirstTick() override;

  AssetRef<TextAsset> recastNavMesh;
};

/// The root-motion curves of an AI template.
class AnimCurveLoader : public Component {
 public:
  AssetRef<TextAsset> animCurve;
};

/// A list of names for the content's own use.
class StringHolder : public Asset {
 public:
  std::vector<std::string> dependencies;
};

}  // namespace quillmoor
