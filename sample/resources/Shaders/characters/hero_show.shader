# A hero's face in a screen.
name: Custom/Tarq/CharacterGearX-Show
queue: AlphaTest
keywords: [_ONMATCAP, _GRAY]
properties:
#import "body.properties"
  _LightDir: [-0.4, 0.6, -0.7, 1]
passes:
  - {tag: Forward, fragment: Body}
---
#define STUDIO
#import "../noise.glsl"
#import "body.glsl"
