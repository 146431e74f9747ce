# For ColorMaskX.
name: Hidden/Unlit/Transparent Masked 1
properties: {_MainTex: White, _Mask: White}
#import "widget.head"
---
#define IMAGE _Mask
#import "mask.glsl"
