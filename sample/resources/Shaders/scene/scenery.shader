# Lit scenery. A material's keyword says which of the scene's tints it takes.
name: Custom/Tarq/MoblieDiffuseScene
keywords: [_GROUND, _PLANT, _WATER, _ONSELFSHADOW]
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
passes: [{tag: Forward}]
---
#import "../self_shadow.glsl"
#import "scenery.glsl"
