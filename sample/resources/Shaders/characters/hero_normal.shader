# A hero in the hub or on the board.
name: Custom/Tarq/CharacterGearX-Normal
queue: AlphaTest
keywords: [_ONMATCAP, _GRAY, _NOSHADOW]
properties:
#import "body.properties"
passes:
  - {tag: Forward, fragment: Body}
#import "planar_shadow.pass"
---
#import "../noise.glsl"
#import "body.glsl"
