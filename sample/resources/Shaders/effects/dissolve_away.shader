# For a piece with a dissolve_delay: burns away as "_Progress" goes from 0 to 1.
name: Custom/DissolveAway
queue: Transparent
renderType: Transparent
properties: {_MainTex: White, _Color: [1, 1, 1, 1], _Progress: 0}
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One], depthWrite: false, cull: Off}]
---
#import "../noise.glsl"
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Progress;
#fragment
void main() {
  outColor = texture(_MainTex, vUv) * _Color * vColor;
  outColor.a *= clamp((Noise(vec3(vUv * 8.0, 0.0)) + 0.1 - _Progress * 1.1) * 10.0, 0.0, 1.0);
}
