# What NewBloom's distortion camera draws: how hot the air is, in the red channel.
name: DistortionTool/RenderType
properties: {_MainTex: White}
subShaders:
  - {renderType: Distortion, passes: [{fragment: Heat, blend: [One, One], depthWrite: false, cull: Off}]}
  - {renderType: Opaque, passes: [{fragment: Hiding}]}
---
uniform sampler2D _MainTex;
#fragment Heat
void main() { outColor = vec4(texture(_MainTex, vUv).a * vColor.a); }
#fragment Hiding
void main() { outColor = vec4(0.0); }
