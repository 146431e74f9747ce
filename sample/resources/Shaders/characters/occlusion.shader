# A figure that hides the hero. The first pass keeps its limbs from showing through each other.
name: Custom/OcclusionTransparentCharacter
queue: Transparent
renderType: Transparent
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
passes:
  - {colorWrite: false}
  - {tag: Forward, blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One], depthWrite: false}
---
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling, _Color;
#fragment
void main() {
  vec3 paint = texture(_MainTex, Tile(vUv, _MainTex_Tiling)).rgb * _Color.rgb * vColor.rgb;
  outColor = vec4(ApplyFog(paint * SurfaceLight()), _Color.a);
}
