# For ColorMask.
name: Custom/Tarq/ColorMask
properties: {_MainTex: White, _ImageMask: White}
#import "widget.head"
---
#define IMAGE _ImageMask
#import "mask.glsl"
