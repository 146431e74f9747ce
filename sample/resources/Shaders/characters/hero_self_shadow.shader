# A hero's body in a screen.
name: Custom/Tarq/CharacterGearX-SelfShadowMatcap
queue: AlphaTest
keywords: [_ONMATCAP, _GRAY, _ONSELFSHADOW]
properties:
#import "body.properties"
  _LightDir: [-0.4, 0.6, -0.7, 1]
passes:
  - {tag: Forward, fragment: Body}
---
#define STUDIO
#define SELF_SHADOWED
#import "../self_shadow.glsl"
#import "../noise.glsl"
#import "body.glsl"
