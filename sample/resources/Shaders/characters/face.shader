# Eyes and a mouth, drawn over the head from one cell of a sheet.
name: Custom/Character/CharacterFace
queue: 2999
renderType: Transparent
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
passes: [{tag: Forward, blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One], depthWrite: false, offset: [-1, -1]}]
---
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling, _Color;
#fragment
void main() {
  vec4 paint = texture(_MainTex, Tile(vUv, _MainTex_Tiling)) * _Color;
  outColor = vec4(ApplyFog(paint.rgb * SurfaceLight()), paint.a);
}
