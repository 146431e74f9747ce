# A soft round shadow on a flat mesh.
name: Custom/BlobShadow
queue: 2900
renderType: Transparent
properties: {_Color: [0, 0, 0, 0.6]}
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One], depthWrite: false, cull: Off, offset: [-1, -1]}]
---
uniform vec4 _Color;
#fragment
void main() { outColor = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.25, 0.5, distance(vUv, vec2(0.5))))); }
