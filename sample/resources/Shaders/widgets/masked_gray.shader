# For ColorMaskX on a grey widget.
name: Hidden/Unlit/Transparent Colored Gray 1
properties: {_MainTex: White, _Mask: White, _IsGray: 1}
#import "widget.head"
---
#define IMAGE _Mask
#import "mask.glsl"
