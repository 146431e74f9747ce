# Tufts that lean away from the object with the Grass component. The top of the texture is their tip.
name: Custom/Grass
properties: {_MainTex: White, _Color: [0.3, 0.5, 0.2, 1], _Position: [0, -1000, 0, 0], _Reach: 1}
passes: [{tag: Forward, cull: Off}]
---
uniform sampler2D _MainTex;
uniform vec4 _Color, _Position;
uniform float _Reach;
#vertex
void main() {
  StandardVertex();
  vec3 away = vWorldPosition - _Position.xyz;
  vWorldPosition.xz += away.xz * max(1.0 - length(away) / _Reach, 0.0) * vUv.y * 2.0;
  vWorldNormal = vec3(0.0, 1.0, 0.0);
  gl_Position = WorldToClip(vWorldPosition);
}
#fragment
void main() {
  vec4 blade = texture(_MainTex, vUv) * _Color;
  if (blade.a < 0.5) discard;
  outColor = vec4(ApplyFog(blade.rgb * SurfaceLight()), 1.0);
}
