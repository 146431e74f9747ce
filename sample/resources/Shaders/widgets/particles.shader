# What UIParticle gives the particles under a panel: additive, over the widgets, and cut at the panel's region.
name: Custom/Tarq/Particles/UIAdditive
queue: Overlay
renderType: Transparent
properties: {_MainTex: White, _BrightPow: 2, _ClipRange0: [0, 0, 0, 0], _ClipArgs0: [1000, 1000, 0, 1]}
passes: [{blend: [SrcAlpha, One, Zero, One], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex;
uniform float _BrightPow;
uniform vec4 _ClipRange0, _ClipArgs0;
#fragment
void main() {
  vec2 inside = (1.0 - abs(vWorldPosition.xy * _ClipRange0.zw + _ClipRange0.xy)) * _ClipArgs0.xy;
  outColor = texture(_MainTex, vUv) * vColor;
  outColor.rgb *= _BrightPow;
  outColor.a *= clamp(min(inside.x, inside.y), 0.0, 1.0);
}
