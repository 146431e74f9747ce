# For UISkillEffect: darkens the sprite's shape above the level, and lets a bubbling liquid rise below it.
name: Custom/UI/LiquidMask
queue: Transparent
renderType: Transparent
properties: {_MainTex: White, _BubbleTex: Clear, _WidthRate: 1, _HeightRate: 1, _XOffset: 0, _YOffset: 0, _IsLiquid: 1, _Hight: 0}
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex, _BubbleTex;
uniform float _WidthRate, _HeightRate, _XOffset, _YOffset, _IsLiquid, _Hight;
#fragment
#include "widgets.glsl"
void main() {
  vec2 inSprite = (vUv - vec2(_XOffset, _YOffset)) / vec2(_WidthRate, _HeightRate);
  float level = _Hight + _IsLiquid * 0.025 * sin(inSprite.x * 9.0 + uTime * 4.0);
  float bubble = _IsLiquid * texture(_BubbleTex, inSprite - vec2(0.0, uTime * 0.3)).a;
  vec4 liquid = mix(vec4(1.0, 0.62, 0.2, 0.6), vec4(1.0, 0.95, 0.8, 0.8), bubble);
  outColor = mix(liquid, vColor, smoothstep(-0.012, 0.012, inSprite.y - level));
  outColor.a *= texture(_MainTex, vUv).a * WidgetClip();
}
