# For TextureBlur. The offset is in texels.
name: Custom/Tarq/TextureBlur
properties: {_MainTex: White, _Offset: 0, _Alpha: 1, _ColorIntensity: 1}
#import "widget.head"
---
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Offset, _Alpha, _ColorIntensity;
#fragment
#include "widgets.glsl"
void main() {
  vec4 sum = vec4(0.0);
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) sum += texture(_MainTex, vUv + vec2(x, y) * _Offset * _MainTex_TexelSize.xy);
  }
  outColor = sum / 9.0 * vColor * vec4(vec3(_ColorIntensity), _Alpha * WidgetClip());
}
