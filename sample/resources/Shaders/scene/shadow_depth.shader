# For a LightShadow's depthMat: spreads the camera's depth over three channels, as self_shadow.glsl reads it.
name: Custom/ShadowDepth
passes: [{depthTest: Always, depthWrite: false, cull: Off}]
---
uniform sampler2D _CameraDepthTexture;
#fragment
void main() {
  vec3 digits = fract(min(texture(_CameraDepthTexture, vUv).r, 0.99999) * vec3(1.0, 255.0, 65025.0));
  outColor = vec4(digits - vec3(digits.yz, 0.0) / 255.0, 1.0);
}
