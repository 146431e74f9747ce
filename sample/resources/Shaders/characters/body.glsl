// The passes of every figure. A shader that defines STUDIO lights it from "_LightDir" in place of the scene's lights.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling, _Color, _GlowColor, _DissolveColor, _OutlineColor, _LightDir, _ShadowColor;
uniform float _Brightness, _BrightForColorMask, _DissolveOn, _DissolveThreshold;
uniform float _OutlineWidth, _OutlineWidthIntensity, _OutlineAlpha;
uniform float _GroundHeight, _ShadowCenterX, _ShadowCenterZ, _ShadowFalloff;

VARYING vec3 vModelPosition;

// How far this spot is from dissolving; below 0 it has.
float Solidity() { return _DissolveOn > 0.5 ? Noise(vModelPosition * 7.0) - _DissolveThreshold : 1.0; }

#vertex
void main() {
  StandardVertex();
  vModelPosition = aPosition;
}

#fragment Body
void main() {
  float solidity = Solidity();
  vec4 paint = texture(_MainTex, Tile(vUv, _MainTex_Tiling)) * _Color * vColor;
  if (solidity <= 0.0) discard;

  vec3 normal = normalize(vWorldNormal);
#ifdef STUDIO
  vec3 color = paint.rgb * (0.7 + 0.4 * dot(normal, normalize(_LightDir.xyz)));
#else
  vec3 color = paint.rgb * SurfaceLight();
#endif
#ifdef SELF_SHADOWED
  color *= SelfShadow(vWorldPosition, normal);
#endif
#ifdef _ONMATCAP
  // A sheen that stays put as the camera turns, and a rim.
  vec3 facing = normalize(mat3(uView) * normal);
  float rim = 1.0 - abs(facing.z);
  color += 0.2 * pow(max(dot(facing, vec3(-0.36, 0.48, 0.8)), 0.0), 16.0) + 0.25 * rim * rim * rim;
#endif
  color = solidity < 0.08 ? _DissolveColor.rgb : color * _Brightness + _GlowColor.rgb;
#ifdef _GRAY
  color = vec3(dot(color, vec3(0.299, 0.587, 0.114)));
#endif
  // Without a ShaderController nobody has set this.
  if (_BrightForColorMask > 0.0) color *= _BrightForColorMask;
#ifndef STUDIO
  color = ApplyFog(color);
#endif
  outColor = vec4(color, 1.0);
}

#vertex Outline
void main() {
  StandardVertex();
  vModelPosition = aPosition;
  // Swelling partly away from the middle keeps the hull closed at hard edges.
  vec3 outward = vWorldPosition - ObjectToWorld()[3].xyz;
  outward = normalize(vWorldNormal * 0.3 + outward * inversesqrt(max(dot(outward, outward), 1e-8)));
#ifdef SKINNED
  outward = vWorldNormal;
#endif
  float width = _OutlineWidth * _OutlineWidthIntensity;
  gl_Position = width * _OutlineAlpha > 0.0 ? WorldToClip(vWorldPosition + outward * width) : vec4(2.0, 2.0, 2.0, 1.0);
}

#fragment Outline
void main() {
  if (Solidity() <= 0.0) discard;
  outColor = vec4(_OutlineColor.rgb, _OutlineColor.a * _OutlineAlpha);
}

#vertex PlanarShadow
void main() {
  StandardVertex();
  vModelPosition = aPosition;
  float height = max(vWorldPosition.y - _GroundHeight, 0.0);
  vWorldPosition.xz += _LightDir.xz * height / max(-_LightDir.y, 0.05);
  vWorldPosition.y = _GroundHeight;
  gl_Position = WorldToClip(vWorldPosition);
#ifdef _NOSHADOW
  gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#endif
}

#fragment PlanarShadow
void main() {
  if (Solidity() <= 0.0) discard;
  float fade = distance(vWorldPosition.xz, vec2(_ShadowCenterX, _ShadowCenterZ)) * _ShadowFalloff;
  outColor = vec4(_ShadowColor.rgb, _ShadowColor.a * max(1.0 - fade, 0.0));
}
