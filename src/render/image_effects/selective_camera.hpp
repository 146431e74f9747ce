#pragma once

#include "engine/graphics/camera.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

/// A hidden camera that draws chosen layers of another camera's view with a replacement shader. Its object is made on
/// demand, so it may be shared and destroyed at any time.
class SelectiveCamera {
 public:
  struct Shot {
    Ref<Shader> shader;  ///< Without one the picture is only the background.
    LayerMask layers;
    Color background;
    int downsample;
    std::optional<Rect> viewport = std::nullopt;  ///< In place of the source's.
  };

  constexpr SelectiveCamera(const char* objectName, float depthOffset)
      : objectName_(objectName), depthOffset_(depthOffset) {}

  TemporaryTexture Render(const Camera& source, const Shot& shot);

  bool Exists() const { return static_cast<bool>(object_); }
  SceneObject& GetObject();
  void DestroyObject();

 private:
  const char* objectName_;
  float depthOffset_;
  Ref<SceneObject> object_;
};

}  // namespace quillmoor
