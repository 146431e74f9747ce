# For the projector of a ProjectorShadow: darkens wherever something was drawn into the texture.
name: Custom/ProjectorShadow
properties: {_ShadowTex: Clear, _Strength: 0.5}
passes: [{blend: [DstColor, Zero, Zero, One], depthWrite: false, offset: [-1, -1]}]
---
uniform sampler2D _ShadowTex;
uniform float _Strength;
#fragment
void main() {
  vec4 clip = uProjector * vec4(vWorldPosition, 1.0);
  float covered = texture(_ShadowTex, clip.xy / clip.w * 0.5 + 0.5).a;
  bool inside = all(lessThanEqual(abs(clip.xyz), vec3(clip.w)));
  outColor = vec4(vec3(inside ? 1.0 - covered * _Strength : 1.0), 1.0);
}
