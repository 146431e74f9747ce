# What NewBloom's glow camera draws: glowing things in their own colour, and in black whatever may hide them.
name: GlowTool/RenderType
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
subShaders:
  - {renderType: Glow, passes: [{fragment: Glowing}]}
  - {renderType: Opaque, passes: [{fragment: Hiding}]}
---
uniform sampler2D _MainTex;
uniform vec4 _Color;
#fragment Glowing
void main() { outColor = vec4(texture(_MainTex, vUv).rgb * _Color.rgb, 1.0); }
#fragment Hiding
void main() { outColor = vec4(0.0); }
