# For Clay_Shader: the picture as a relief, pressed into a backdrop that is one cell of a 4 by 4 sheet.
name: ClayShader/Clay
properties: {_MainTex: White, _MainTex2: Gray}
passes: [{depthTest: Always, depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex, _MainTex2;
uniform vec4 _MainTex_TexelSize;
uniform float _TimeX, _Distortion, _DotSize, _BackGroundX, _BackGroundY, _Inverse;

float Height(vec2 uv) { return dot(texture(_MainTex, uv).rgb, vec3(0.299, 0.587, 0.114)); }

#fragment
void main() {
  // It is kneaded a few times a second, like a stop-motion film.
  vec2 uv = vUv + sin(vUv.yx * 40.0 + floor(_TimeX * 8.0)) * _Distortion * 0.005;
  vec2 reach = _MainTex_TexelSize.xy * _DotSize;
  float slope = (Height(uv + reach) - Height(uv - reach)) * (1.0 - 2.0 * _Inverse);
  vec3 backdrop = texture(_MainTex2, vUv * 0.25 + vec2(_BackGroundX, _BackGroundY)).rgb;
  outColor = vec4(mix(backdrop, texture(_MainTex, uv).rgb, 0.5) + slope, 1.0);
}
