# What UILuaHelper.SetGray gives a texture widget in place of the stock shader.
name: Unlit/Transparent Colored Gray
properties: {_MainTex: White}
#import "widget.head"
---
uniform sampler2D _MainTex;
#fragment
#include "widgets.glsl"
void main() {
  outColor = texture(_MainTex, vUv) * vColor;
  outColor.rgb = vec3(dot(outColor.rgb, vec3(0.299, 0.587, 0.114)));
  outColor.a *= WidgetClip();
}
