float Hash(vec3 cell) { return fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }

// Smooth, between 0 and 1, with features one unit across.
float Noise(vec3 point) {
  vec3 cell = floor(point);
  vec3 t = smoothstep(0.0, 1.0, point - cell);
  vec2 next = vec2(0.0, 1.0);
  vec4 near = vec4(Hash(cell), Hash(cell + next.yxx), Hash(cell + next.xyx), Hash(cell + next.yyx));
  vec4 far = vec4(Hash(cell + next.xxy), Hash(cell + next.yxy), Hash(cell + next.xyy), Hash(cell + next.yyy));
  vec4 face = mix(near, far, t.z);
  vec2 edge = mix(face.xy, face.zw, t.y);
  return mix(edge.x, edge.y, t.x);
}
