# Scenery that hides the hero.
name: Custom/OcclusionTransparent
queue: Transparent
renderType: Transparent
keywords: [_GROUND, _PLANT, _WATER, _ONSELFSHADOW]
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
passes: [{tag: Forward, blend: [SrcAlpha, OneMinusSrcAlpha, Zero, One], depthWrite: false}]
---
#import "../self_shadow.glsl"
#import "scenery.glsl"
