uniform sampler2D _DepthTexture;
uniform mat4 _DepthMatrixVP;

// Darkens what the LightShadow's camera cannot see.
float SelfShadow(vec3 position, vec3 normal) {
#ifdef _ONSELFSHADOW
  // Stepping off the surface keeps it from shadowing itself.
  vec4 clip = _DepthMatrixVP * vec4(position + normal * 0.05, 1.0);
  if (any(greaterThanEqual(abs(clip.xyz), vec3(clip.w)))) return 1.0;
  vec3 seen = clip.xyz / clip.w * 0.5 + 0.5;
  float nearest = dot(texture(_DepthTexture, seen.xy).rgb, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0));
  if (seen.z > nearest + 0.0002) return 0.55;
#endif
  return 1.0;
}
