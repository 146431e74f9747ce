#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
}

namespace quillmoor {

/// Plays facial expressions by flipping the eye mesh and the mouth mesh through the cells of their atlases.
class FaceController : public Component {
 public:
  static constexpr char TEX[] = "_MainTex";

  struct AnimData {
    bool once = false;     ///< Rests on the last cell instead of looping.
    int customIndex = -1;  ///< A number to ask for it by, which hides the animation at that place of the list.
    /// Cells count from 1 at the top left, row by row; 0 leaves the last cell showing.
    std::vector<int> eyeFrames;
    std::vector<int> mouthFrames;
  };

  /// An unknown index is an error, and stops the face.
  void Play(int animIndex, bool playDefaultOnAnimEnd);
  void Play() { Play(defaultAnimIndex, false); }
  /// The face keeps its cells.
  void Stop() { curAnim_.reset(); }
  /// A factor on `fps`; ignored unless it is above 0.
  void SetMouthAnimSpeed(float speed);
  void Execute() {}

  void Created() override;
  void Tick() override;

  Ref<SceneObject> eye;
  Ref<SceneObject> mouth;
  Vector2 gridEye = {1.0f, 1.0f};  ///< Columns and rows.
  Vector2 gridMouth = {1.0f, 1.0f};
  float fps = 10.0f;
  int defaultAnimIndex = 0;
  std::vector<AnimData> animations;

 private:
  /// The eyes or the mouth.
  struct Channel {
    std::vector<int> AnimData::* frames;
    Vector2 FaceController::* grid;
    Ref<Material> material;
    float timer = 0.0f;
    float updateInterval = 0.0f;
    int index = 0;
  };

  std::optional<std::size_t> GetAnim(int animIndex) const;
  void InitChannel(Channel& channel, Ref<SceneObject> mesh);
  void Step(Channel& channel);
  void ShowCell(const Channel& channel) const;

  Channel eyeChannel_ = {&AnimData::eyeFrames, &FaceController::gridEye};
  Channel mouthChannel_ = {&AnimData::mouthFrames, &FaceController::gridMouth};
  std::optional<std::size_t> curAnim_;  ///< A place in `animations`.
  bool playDefaultOnEnd_ = false;
};

}  // namespace quillmoor
