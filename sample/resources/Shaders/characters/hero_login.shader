# A hero on the title screen.
name: Custom/Tarq/CharacterGearX-Login
queue: AlphaTest
keywords: [_ONMATCAP, _GRAY, _ONSELFSHADOW]
properties:
#import "body.properties"
passes:
  - {tag: Forward, fragment: Body}
---
#define SELF_SHADOWED
#import "../self_shadow.glsl"
#import "../noise.glsl"
#import "body.glsl"
