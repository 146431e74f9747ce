/*
 * Declares a render feature that only stores values for other code to read. `settings` is the
 * editable copy and `activeSettings_` the one in force; Create copies the first to the second and
 * makes the feature reachable through `Instance`. Edits to `settings` therefore stay without
 * effect on readers of activeSettings() until Create runs again.
 */
#pragma once

#include "engine/core/math/color.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/render_feature.hpp"
#include "engine/graphics/texture.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Keeps the settings of the test scenes' post-process. It has no pass, and draws nothing.
class PostProcessUrp : public RenderFeature {
 public:
  struct Settings {
    /// For `T`, which is this record or has it as a base.
    template <class T>
    static void Describe(TypeBuilder<T>& type) {
      // Naming the members through `T` lets a record derived from this one describe the same
      // fields under its own type. A field added below also needs an entry here, or it is left out
      // of the description.
      type.Field("Blur", &T::Blur)
          .Field("BlurAmount", &T::BlurAmount)
          .Field("Bloom", &T::Bloom)
          .Field("BloomColor", &T::BloomColor)
          .Field("BloomAmount", &T::BloomAmount)
          .Field("BloomDiffuse", &T::BloomDiffuse)
          .Field("BloomThreshold", &T::BloomThreshold)
          .Field("BloomSoftness", &T::BloomSoftness)
          .Field("LUT", &T::LUT)
          .Field("LutAmount", &T::LutAmount)
          .Field("SourceLut", &T::SourceLut)
          .Field("ImageFiltering", &T::ImageFiltering)
          .Field("Color", &T::Color)
          .Field("Contrast", &T::Contrast)
          .Field("Brightness", &T::Brightness)
          .Field("Saturation", &T::Saturation)
          .Field("Exposure", &T::Exposure)
          .Field("Gamma", &T::Gamma)
          .Field("Sharpness", &T::Sharpness)
          .Field("ChromaticAberration", &T::ChromaticAberration)
          .Field("Offset", &T::Offset)
          .Field("FishEyeDistortion", &T::FishEyeDistortion)
          .Field("GlitchAmount", &T::GlitchAmount)
          .Field("Distortion", &T::Distortion)
          .Field("LensDistortion", &T::LensDistortion)
          .Field("Vignette", &T::Vignette)
          .Field("VignetteColor", &T::VignetteColor)
          .Field("VignetteAmount", &T::VignetteAmount)
          .Field("VignetteSoftness", &T::VignetteSoftness);
    }

    // All the switches start off. The amounts keep their values whether or not their switch is on,
    // so a reader has to check both.
    bool Blur = false;
    float BlurAmount = 1.0f;
    bool Bloom = false;
    engine::Color BloomColor = engine::Color::white;
    float BloomAmount = 1.0f;
    float BloomDiffuse = 1.0f;
    float BloomThreshold = 0.0f;
    float BloomSoftness = 0.0f;
    bool LUT = false;
    float LutAmount = 0.0f;
    AssetRef<Texture> SourceLut;
    bool ImageFiltering = false;
    // This member hides the type of the same name inside the struct, which is why the colours here
    // are written with `engine::`.
    engine::Color Color = engine::Color::white;
    float Contrast = 0.0f;
    float Brightness = 0.0f;
    float Saturation = 0.0f;
    float Exposure = 0.0f;
    float Gamma = 0.0f;
    float Sharpness = 0.0f;
    bool ChromaticAberration = false;
    float Offset = 0.0f;
    float FishEyeDistortion = 0.0f;
    float GlitchAmount = 0.0f;
    bool Distortion = false;
    float LensDistortion = 0.0f;
    bool Vignette = false;
    engine::Color VignetteColor = engine::Color::black;
    float VignetteAmount = 0.0f;
    float VignetteSoftness = 0.001f;
  };

  // The feature whose Create ran last.
  static inline Ref<PostProcessUrp> Instance;

  /// Puts `settings` in force.
  void Create() override;
  void AddRenderPasses(RenderContext& context) override {}

  const Settings& activeSettings() const { return activeSettings_; }

  Settings settings;

 private:
  // Holds the defaults above until the first Create, whatever `settings` says.
  Settings activeSettings_;
};

}  // namespace quillmoor
