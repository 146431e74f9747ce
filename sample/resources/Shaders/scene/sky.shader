# A sky that the ShaderController turns from day to dusk.
name: Custom/DuskySky
queue: Background
renderType: Background
properties:
  _TopColor: [0.25, 0.45, 0.8, 1]
  _HorizonColor: [0.75, 0.85, 0.95, 1]
  _DuskTopColor: [0.2, 0.1, 0.25, 1]
  _DuskHorizonColor: [0.85, 0.4, 0.25, 1]
passes: [{depthWrite: false, cull: Off}]
---
uniform vec4 _TopColor, _HorizonColor, _DuskTopColor, _DuskHorizonColor;
uniform float _SkyBoxRate;
#fragment
void main() {
  float height = sqrt(max(normalize(vWorldPosition - uCameraPosition).y, 0.0));
  outColor = mix(mix(_HorizonColor, _TopColor, height), mix(_DuskHorizonColor, _DuskTopColor, height), _SkyBoxRate);
}
