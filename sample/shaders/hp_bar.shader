# For HpBar: the sprite gives the bar its shape, and the two fills lie side by side in it.
name: Custom/UI/HpBar
queue: Transparent
renderType: Transparent
properties:
  _MainTex: White
  _HpTex: White
  _ShieldTex: White
  _WidthRate: 1
  _HeightRate: 1
  _XOffset: 0
  _YOffset: 0
  _Hp: 1
  _Shield: 0
  _IsOver: 0
  _HpCol: [1, 1, 1, 1]
  _ShieldCol: [1, 1, 1, 1]
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex, _HpTex, _ShieldTex;
uniform float _WidthRate, _HeightRate, _XOffset, _YOffset, _Hp, _Shield, _IsOver;
uniform vec4 _HpCol, _ShieldCol;
#fragment
#include "widgets.glsl"
void main() {
  vec2 inSprite = (vUv - vec2(_XOffset, _YOffset)) / vec2(_WidthRate, _HeightRate);
  // When the two exceed the bar, the shield's value is where it ends rather than how long it is.
  float shieldEnd = _IsOver > 0.5 ? _Shield : _Hp + _Shield;
  vec4 hp = texture(_HpTex, inSprite) * _HpCol;
  vec4 shield = texture(_ShieldTex, inSprite) * _ShieldCol;
  vec4 fill = inSprite.x < _Hp ? hp : inSprite.x < shieldEnd ? shield : vec4(0.0);
  outColor = texture(_MainTex, vUv) * vColor * fill;
  outColor.a *= WidgetClip();
}
