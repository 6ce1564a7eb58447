// Box blur for the standard vertex shader (quads in world points): averages sampleNum x
// sampleNum texels spread over blurRadius texels around each point. resolution is the size
// of the blurred picture in texels.
precision mediump float;

varying lowp vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;

const int kMaxSamples = 16;

void main() {
  float n = clamp(floor(sampleNum), 1.0, float(kMaxSamples));
  if (blurRadius <= 0.0 || n < 2.0) {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
    return;
  }
  vec2 texel = 1.0 / max(resolution, vec2(1.0));
  float stepLength = 2.0 * blurRadius / n;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < kMaxSamples; ++i) {
    if (float(i) >= n) break;
    for (int j = 0; j < kMaxSamples; ++j) {
      if (float(j) >= n) break;
      vec2 offset = vec2(float(i) + 0.5, float(j) + 0.5) * stepLength - vec2(blurRadius);
      sum += texture2D(u_texture, v_texCoord + offset * texel);
    }
  }
  gl_FragColor = sum / (n * n) * v_color;
}
