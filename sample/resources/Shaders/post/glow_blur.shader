# Spreads the picture of what glows.
name: GlowTool/Blur
properties: {_MainTex: Black}
passes:
  # These two draw into the same target, and together blur in the shape of a cross.
  - {fragment: Across}
  - {fragment: Upright, blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One]}
  - {fragment: BlurVertically}
  - {fragment: BlurHorizontally}
---
#import "blur.glsl"
uniform float _Offset;

#import "blur.passes"

#fragment Across
void main() { outColor = Smear(vec2(_Offset, 0.0)); }

#fragment Upright
void main() { outColor = vec4(Smear(vec2(0.0, _Offset)).rgb, 0.5); }
