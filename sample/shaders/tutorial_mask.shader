# The block of a TutorialMask: dark, but for a hole in the shape of the widget that it points at.
name: Custom/TutorialMask
properties: {_MainTex: White, _ImageMask: White}
queue: Transparent
renderType: Transparent
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha], depthWrite: false, cull: Off}]
---
uniform sampler2D _ImageMask;
uniform float _left, _right, _top, _bottom;  // "_top" is the lower edge
uniform float _HaveImageMask, _IsSprite, _IsSimpleOrFilledType;
uniform float _XOffset, _YOffset, _WidthRate, _HeightRate;
uniform vec4 _BorderSourceRate, _BorderTargetRate;  // left, right, top, bottom
#fragment
// From a place across the hole to one across the picture, whose two borders do not stretch.
float Slice(float place, vec2 target, vec2 source) {
  if (place < target.x) return place / target.x * source.x;
  if (place > 1.0 - target.y) return 1.0 - (1.0 - place) / target.y * source.y;
  return mix(source.x, 1.0 - source.y, (place - target.x) / max(1.0 - target.x - target.y, 0.0001));
}

float Opening(vec2 place) {
  if (min(place.x, place.y) < 0.0 || max(place.x, place.y) > 1.0) return 0.0;
  if (_HaveImageMask < 0.5) return 1.0;
  if (_IsSimpleOrFilledType < 0.5) {
    place = vec2(Slice(place.x, _BorderTargetRate.xy, _BorderSourceRate.xy),
                 Slice(place.y, _BorderTargetRate.wz, _BorderSourceRate.wz));
  }
  if (_IsSprite > 0.5) place = vec2(_XOffset, _YOffset) + place * vec2(_WidthRate, _HeightRate);
  return textureLod(_ImageMask, place, 0.0).a;
}

void main() {
  vec2 place = (vUv - vec2(_left, _top)) / vec2(_right - _left, _bottom - _top);
  outColor = vec4(vColor.rgb, vColor.a * (1.0 - Opening(place)));
}
