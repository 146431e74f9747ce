uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling, _Color, _SceneColor, _GroundColor, _PlanteColor, _WaterColor;

// The ShaderController's tint for this kind of surface. Without a controller it is transparent, and counts for nothing.
vec3 Tint() {
#if defined(_GROUND)
  vec4 tint = _GroundColor;
#elif defined(_PLANT)
  vec4 tint = _PlanteColor;
#elif defined(_WATER)
  vec4 tint = _WaterColor;
#else
  vec4 tint = _SceneColor;
#endif
  return mix(vec3(1.0), tint.rgb, tint.a);
}

#fragment
void main() {
  vec3 paint = texture(_MainTex, Tile(vUv, _MainTex_Tiling)).rgb * _Color.rgb * vColor.rgb * Tint();
  outColor = vec4(ApplyFog(paint * SurfaceLight() * SelfShadow(vWorldPosition, vWorldNormal)), _Color.a);
}
