# For CharactorImageMask: a portrait, cut by a mask, over the widget's own picture dimmed to "_Lum".
name: Custom/Tarq/CharactorImageMask
properties: {_MainTex: White, _CharactorTex: Clear, _CharactorMaskTex: White, _Lum: 0.7, _Pos: [1, 0, 1, 0]}
#import "widget.head"
---
uniform sampler2D _MainTex, _CharactorTex, _CharactorMaskTex;
uniform vec4 _Pos;
uniform float _Lum, _IsGray;
#fragment
#include "widgets.glsl"
void main() {
  vec4 frame = texture(_MainTex, vUv);
  vec4 portrait = texture(_CharactorTex, vUv * _Pos.xz - _Pos.yw);
  float shown = portrait.a * texture(_CharactorMaskTex, vUv).a;

  outColor = mix(vec4(frame.rgb * _Lum, frame.a), vec4(portrait.rgb, 1.0), shown) * vColor;
  outColor.rgb = mix(outColor.rgb, vec3(dot(outColor.rgb, vec3(0.299, 0.587, 0.114))), _IsGray);
  outColor.a *= WidgetClip();
}
