# What UILuaHelper.SetGray gives a texture widget in place of the stock shader.
name: Unlit/Transparent Colored Gray
queue: Transparent
renderType: Transparent
properties: {_MainTex: White}
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex;
#fragment
#include "widgets.glsl"
void main() {
  outColor = texture(_MainTex, vUv) * vColor;
  outColor.rgb = vec3(dot(outColor.rgb, vec3(0.299, 0.587, 0.114)));
  outColor.a *= WidgetClip();
}
