# For NewBloom and CameraBlur.
name: Custom/Tarq/Camera/NewBloom
properties:
  _MainTex: White
  _Bloom: Black
  _Bloom2: Black
  _MotionBlurTex: Black
  _Contrast: 1
  _Saturation: 1
  _GlowTransparency: 1
  _Vignette: White           # multiplies the picture
  _PictureBackGround: Black  # shows where the picture is transparent
  _PictureBackGroundScale: 1
  _DistortionMaskTex: Black
  _DistortionNoiseTex: Gray
#import "image_effect.head"
  - {fragment: Distortion}
  - {fragment: Picture}
---
#import "blur.glsl"
#import "bloom.glsl"
uniform sampler2D _Vignette, _PictureBackGround, _DistortionMaskTex, _DistortionNoiseTex;
uniform float _VignetteAlpha, _PictureBackGroundAlpha, _PictureBackGroundScale, _PictureWidthRate, _PictureHeightRate;
uniform float _DistortionHeatTime, _DistortionHeatForce;

vec3 BloomHere() { return BloomLight(texture(_Bloom, vUv).rgb); }

vec4 Compose(vec3 light) {
  vec4 color = texture(_MainTex, vUv);
  vec2 backUv = (vUv - 0.5) * vec2(_PictureWidthRate, _PictureHeightRate) / _PictureBackGroundScale + 0.5;
  color = mix(color, texture(_PictureBackGround, backUv), max(1.0 - color.a, 0.0) * _PictureBackGroundAlpha);
  color = Lighten(color, light);
  color.rgb *= mix(vec3(1.0), texture(_Vignette, vUv).rgb, _VignetteAlpha);
  return color;
}

#import "blur.passes"
#import "image_effect.passes"

#fragment Extract
void main() {
  outColor = texture(_MainTex, vUv);
  outColor.rgb = Grade(outColor.rgb);
}

#fragment Distortion
void main() {
  vec2 push = texture(_DistortionNoiseTex, vUv * 3.0 - vec2(0.0, uTime * _DistortionHeatTime * 3.0)).rg * 2.0 - 1.0;
  outColor = texture(_MainTex, vUv + push * _DistortionHeatForce * texture(_DistortionMaskTex, vUv).r);
}

#fragment Picture
void main() { outColor = Compose(vec3(0.0)); }
