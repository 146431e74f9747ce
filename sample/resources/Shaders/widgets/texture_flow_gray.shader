# For a flowing texture widget that is then greyed.
name: Unlit/Transparent Colored Flow Gray
properties: {_MainTex: White}
#import "widget.head"
---
uniform sampler2D _MainTex;
#fragment
#include "widgets.glsl"
void main() {
  outColor = texture(_MainTex, vUv) * vColor;
  outColor.rgb = vec3(dot(outColor.rgb, vec3(0.299, 0.587, 0.114)));
  // A slanted band on a track no longer than the picture, so that one is always crossing it.
  float place = vUv.x - 0.3 * vUv.y - 0.4 * uTime;
  outColor.rgb += 0.55 * (1.0 - smoothstep(0.0, 0.18, abs(fract(place) - 0.5)));
  outColor.a *= WidgetClip();
}
