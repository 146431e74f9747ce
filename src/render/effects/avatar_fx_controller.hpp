#pragma once

#include "engine/scene/component.hpp"
#include "foundation/vocabulary/effect_records.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {

/// Plays effects on a character model that a screen shows, and on that model's layer.
class AvatarFXController : public Component {
 public:
  /// Stops what is playing, and plays one record for each name. An empty name leaves the record's own.
  void PlayFXs(const ScriptTable& names);
  void StopFXs();
  void CalcFXNames(const ScriptTable& names);

  const std::vector<Ref<SceneObject>>& fxs() const { return fxs_; }
  const std::vector<std::string>& fxNames() const { return fxNames_; }

  std::vector<BaseFX> fxDatas;

 private:
  void OnFXArrived(std::size_t index, Ref<SceneObject> instance);

  std::vector<Ref<SceneObject>> fxs_;  ///< By the index of their records.
  std::vector<std::string> fxNames_;
  int stopCount_ = 0;  ///< An instance that was asked for before the latest stop is not wanted.
};

}  // namespace quillmoor
