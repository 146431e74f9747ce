# A monster.
name: Custom/Character/MonsterLow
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
