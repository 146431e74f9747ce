# For UILoginBloom and DepthField.
name: Custom/LuminanceBloom
properties:
  _MainTex: White
  _Bloom: Black
  _Bloom2: Black
  _BlurTex: Black
  _MotionBlurTex: Black
  _ContrastBloom: 1.42
  _ContrastAvgColorBloom: 1
  _GlowAdd: 1
  _GlowTransparency: 0.6
#import "image_effect.head"
  - {fragment: DepthOfField}
---
#import "blur.glsl"
#import "bloom.glsl"
uniform sampler2D _BlurTex, _CameraDepthTexture;
uniform vec4 _CameraDepthPlanes;
uniform float _focalDistance;

// The blurred copy also shows what is out of focus, so it is graded only here.
vec3 BloomHere() { return BloomLight(Grade(texture(_Bloom, vUv).rgb)); }

vec4 Compose(vec3 light) { return Lighten(texture(_MainTex, vUv), light); }

#import "blur.passes"
#import "image_effect.passes"

#fragment Extract
void main() { outColor = texture(_MainTex, vUv); }

#fragment DepthOfField
void main() {
  float near = _CameraDepthPlanes.x, far = _CameraDepthPlanes.y, stored = texture(_CameraDepthTexture, vUv).r;
  float depth = _CameraDepthPlanes.z > 0.5 ? mix(near, far, stored) / far : near / mix(far, near, stored);
  float defocus = smoothstep(0.15, 0.6, abs(depth - _focalDistance) / max(_focalDistance, 0.001));
  outColor = mix(texture(_MainTex, vUv), texture(_BlurTex, vUv), defocus);
}
