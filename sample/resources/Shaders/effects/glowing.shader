# A solid that shines by itself. Its type is for NewBloom's glow, its queue for that of the BloomGlowRenderFeature.
name: Custom/Glowing
queue: Transparent
renderType: Glow
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
---
uniform sampler2D _MainTex;
uniform vec4 _Color;
#fragment
void main() { outColor = vec4(texture(_MainTex, vUv).rgb * _Color.rgb, 1.0); }
