# For atlases whose sprites UIEffect greys or sweeps with light. Until it does, this draws like the stock shader.
name: Custom/UI/GrayAndFlow
queue: Transparent
renderType: Transparent
properties:
  _MainTex: White
  _WidthRate: 1
  _HeightRate: 1
  _XOffset: 0
  _YOffset: 0
  _SpeedX: -0.4
  _SpeedY: 0
  _IsGray: 0
  _IsFLow: 0
  _TimeStart: 0
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex;
uniform float _WidthRate, _HeightRate, _XOffset, _YOffset, _SpeedX, _SpeedY, _IsGray, _IsFLow, _TimeStart;
#fragment
#include "widgets.glsl"
void main() {
  outColor = texture(_MainTex, vUv) * vColor;
  if (_IsGray > 0.5) outColor.rgb = vec3(dot(outColor.rgb, vec3(0.299, 0.587, 0.114)));
  if (_IsFLow > 0.5) {
    vec2 inSprite = (vUv - vec2(_XOffset, _YOffset)) / vec2(_WidthRate, _HeightRate);
    // A slanted band, on a track twice as long as the sprite so that each pass begins and ends outside it.
    float place = 0.5 * (inSprite.x - 0.3 * inSprite.y) - 0.15 + (_SpeedX + _SpeedY) * (uTime - _TimeStart);
    outColor.rgb += 0.55 * (1.0 - smoothstep(0.0, 0.09, abs(fract(place) - 0.5)));
  }
  outColor.a *= WidgetClip();
}
