uniform sampler2D _Bloom, _Bloom2, _MotionBlurTex;
uniform float _Contrast, _Saturation, _ContrastAvgColor;
uniform float _BloomTransparency, _ContrastBloom, _ContrastAvgColorBloom;
uniform float _GlowTransparency, _GlowAdd, _LuminanceThreshold;
uniform float _MotionBlurScreenPosX, _MotionBlurScreenPosY;
uniform float _MotionBlurPower, _MotionBlurRange, _MotionBlurLum, _MotionBlurResidueTime;

float Luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }

// Saturation and contrast. With both at 1 the colour stays as it is.
vec3 Grade(vec3 color) {
  return mix(vec3(_ContrastAvgColor), mix(vec3(Luminance(color)), color, _Saturation), _Contrast);
}

// What a colour of the blurred picture adds to the sharp one. The contrast takes the dark and middle tones away.
vec3 BloomLight(vec3 blurred) {
  return max(mix(vec3(_ContrastAvgColorBloom), blurred, _ContrastBloom), 0.0) * _BloomTransparency;
}

vec3 GlowLight() { return texture(_Bloom2, vUv).rgb * (_GlowAdd * _GlowTransparency); }

// Light that approaches white and does not burn out.
vec4 Lighten(vec4 color, vec3 light) { return vec4(color.rgb + min(light, 1.0) * max(1.0 - color.rgb, 0.0), color.a); }

// The picture streaked away from the blur's centre. Alpha says how much of it shows: none at the centre, all from
// 1 / range away, and less as the blur runs out.
vec4 Streaks() {
  vec2 outwards = vUv - vec2(_MotionBlurScreenPosX, _MotionBlurScreenPosY);
  vec2 stride = outwards * (_MotionBlurPower * _MotionBlurResidueTime / 4.0);
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 5; ++i) sum += texture(_MotionBlurTex, vUv - stride * float(i)).rgb;
  float share = min(length(outwards) * _MotionBlurRange, 1.0) * min(_MotionBlurResidueTime * 3.0, 1.0);
  return vec4(sum / 5.0 + _MotionBlurLum * _MotionBlurResidueTime, share);
}
