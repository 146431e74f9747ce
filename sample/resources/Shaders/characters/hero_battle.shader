# A hero in battle.
name: Custom/Tarq/CharacterGearX-Battle
queue: AlphaTest
keywords: [_ONMATCAP, _GRAY, _NOSHADOW]
properties:
#import "body.properties"
passes:
  - {tag: Forward, fragment: Body}
#import "outline.pass"
#import "planar_shadow.pass"
---
#import "../noise.glsl"
#import "body.glsl"
