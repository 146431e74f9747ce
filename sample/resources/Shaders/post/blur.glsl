uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurSize;

// A bell curve along a line; `stride` is in texels.
vec4 Smear(vec2 stride) {
  stride *= _MainTex_TexelSize.xy;
  return texture(_MainTex, vUv) * 0.36 +
         (texture(_MainTex, vUv + stride) + texture(_MainTex, vUv - stride)) * 0.24 +
         (texture(_MainTex, vUv + 2.0 * stride) + texture(_MainTex, vUv - 2.0 * stride)) * 0.08;
}
