#include "pack/importer.hpp"

namespace quillmoor::pack {

PACK_IMPORTER(Clips, ".clip.yaml") { source.Add({.type = "AnimationClip", .data = source.Yaml()}); }

/// A map from name to clip: all the motions of one figure in one file.
PACK_IMPORTER(ClipSets, ".clips.yaml") {
  const DataNode clips = source.Yaml();
  for (const DataNode& clip : clips.Members()) source.Add({.type = "AnimationClip", .data = clip, .part = clip.Key()});
}

}  // namespace quillmoor::pack
