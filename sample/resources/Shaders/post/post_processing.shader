# For the render features and the PostProcessingController, which pick the passes by their places in this list.
name: Custom/PostProcessing
properties: {_MainTex: White, _Bloom: Black, _Bloom2: Black, _MotionBlurTex: Black, _Contrast: 1, _Saturation: 1}
passes:
  - {fragment: Graded}
  - {fragment: Graded}
  - {fragment: BlurVertically}
  - {fragment: BlurHorizontally}
  - {fragment: Bloom}
  - {fragment: Glow}
  - {fragment: BloomAndGlow}
  # Its source is a small copy, so it blends over the picture to keep the centre sharp.
  - {fragment: MotionBlur, blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One]}
---
#import "blur.glsl"
#import "bloom.glsl"

// Source and target have one size, and a software renderer fetches far faster than it filters.
#define Picture() texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0)

// The features blur a plain copy of the picture, so it is graded only here.
vec3 GradedBloom() { return BloomLight(Grade(texture(_Bloom, vUv).rgb)); }

#import "blur.passes"

#fragment Graded
void main() { outColor = vec4(Grade(texture(_MainTex, vUv).rgb), 1.0); }

#fragment Bloom
void main() { outColor = Lighten(Picture(), GradedBloom()); }

#fragment Glow
void main() { outColor = Lighten(Picture(), GlowLight()); }

#fragment BloomAndGlow
void main() { outColor = Lighten(Picture(), GradedBloom() + GlowLight()); }

#fragment MotionBlur
void main() { outColor = Streaks(); }
