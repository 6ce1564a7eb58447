// Paints every drawn pixel of a sprite in one colour: red = u_color_red, blue = u_color_blue
// (each 0 or 255), green 0, alpha = the sprite's own alpha. Meant for additive blending with
// source alpha, so two sprites drawn over each other give red and blue in one pixel.
precision mediump float;

varying lowp vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform int u_color_red;
uniform int u_color_blue;

void main() {
  float alpha = texture2D(u_texture, v_texCoord).a * v_color.a;
  gl_FragColor = vec4(float(u_color_red) / 255.0, 0.0, float(u_color_blue) / 255.0, alpha);
}
