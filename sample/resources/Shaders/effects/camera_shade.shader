# For a CameraShade's quad. It covers the whole view, under the heroes and their effects.
name: Custom/CameraShade
queue: 2950
renderType: Transparent
properties: {_Color: [0, 0, 0, 0.6], _Alpha: 0}
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One], depthTest: Always, depthWrite: false, cull: Off}]
---
uniform vec4 _Color;
uniform float _Alpha;
#vertex
void main() { gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0); }
#fragment
void main() { outColor = vec4(_Color.rgb, _Color.a * _Alpha); }
