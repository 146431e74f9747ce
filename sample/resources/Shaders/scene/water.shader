# Still water or a polished floor, for PlaneReflection, PlanarReflection and Wave.
name: Custom/Water
properties:
  _Color: [0.1, 0.2, 0.3, 1]
  _Reflectivity: 0.7
  _ReflectionTex: Black
  _OpenRef: 0  # PlaneReflection switches it; a material for PlanarReflection sets it to 1
passes: [{tag: Forward}]
---
uniform sampler2D _ReflectionTex;
uniform vec4 _Color;
uniform float _Reflectivity, _OpenRef;
uniform float _UseWave, _DistanceFactor, _TimeFactor, _TotalFactor, _WaveWidth;
uniform float _StartPosX[3], _StartPosY[3], _CurWaveDis[3];

// The height of the ripples here, about -1 to 1.
float Ripples() {
  float height = 0.0;
  for (int i = 0; i < 3; ++i) {
    float radius = distance(vUv, vec2(_StartPosX[i], _StartPosY[i]));
    float inRing = max(_WaveWidth - abs(radius - _CurWaveDis[i]), 0.0);
    height += sin(radius * _DistanceFactor + uTime * _TimeFactor) * inRing * _TotalFactor;
  }
  return height * _UseWave;
}

#fragment
void main() {
  float height = Ripples();
  vec3 mirrored = texture(_ReflectionTex, ScreenUv() + height * 0.01).rgb;
  vec3 color = mix(_Color.rgb * SurfaceLight(), mirrored, _Reflectivity * _OpenRef);
  outColor = vec4(ApplyFog(color + height * 0.15), 1.0);
}
