// A widget's picture, with "_MaskColor" outside the shapes that are switched on. The shader names the texture of the
// image mode as IMAGE.
uniform sampler2D _MainTex, IMAGE;
uniform vec4 _MaskColor;
uniform float _UVPosX, _UVPosY, _ImageMode, _CircleMode, _Radius, _RectMode, _RectX, _RectY, _IsGray;
#fragment
#include "widgets.glsl"
void main() {
  vec2 offset = vUv - vec2(_UVPosX, _UVPosY);
  float inside = mix(1.0, texture(IMAGE, offset + 0.5).a, _ImageMode);
  if (_CircleMode > 0.5 && length(offset) > _Radius) inside = 0.0;
  if (_RectMode > 0.5 && any(greaterThan(abs(offset), vec2(_RectX, _RectY)))) inside = 0.0;

  outColor = mix(_MaskColor, texture(_MainTex, vUv), inside) * vColor;
  outColor.rgb = mix(outColor.rgb, vec3(dot(outColor.rgb, vec3(0.299, 0.587, 0.114))), _IsGray);
  outColor.a *= WidgetClip();
}
