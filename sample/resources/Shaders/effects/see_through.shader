# An override material for RenderObjectExRenderFeature: the outline of a figure, where something hides it.
name: Custom/SeeThrough
properties: {_Color: [0.4, 0.8, 1, 1]}
passes: [{depthTest: Greater, depthWrite: false, blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One]}]
---
uniform vec4 _Color;
#fragment
void main() {
  float rim = 1.0 - abs(dot(normalize(vWorldNormal), normalize(uCameraPosition - vWorldPosition)));
  outColor = vec4(_Color.rgb, _Color.a * mix(0.35, 1.0, rim));
}
