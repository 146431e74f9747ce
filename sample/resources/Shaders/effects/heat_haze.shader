# Invisible itself: NewBloom makes the picture waver behind it, by the alpha of its texture.
name: Custom/HeatHaze
queue: Transparent
renderType: Distortion
properties: {_MainTex: White}
passes: [{colorWrite: false, depthWrite: false}]
---
#fragment
void main() { outColor = vec4(0.0); }
