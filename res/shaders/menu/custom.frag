// A star filling up: the closed star (the sprite's own texture) with the open
// star "img_star_open" revealed from the bottom up to the fraction "percent".
// A narrow soft band at the fill line avoids a hard, flickering edge.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform sampler2D img_star_open;
uniform float percent;

void main()
{
    vec4 closedStar = texture2D(u_texture, v_texCoord);
    vec4 openStar = texture2D(img_star_open, v_texCoord);
    // Texture rows run top to bottom; the fill grows from the bottom.
    float height = 1.0 - v_texCoord.y;
    float fill = clamp(percent, 0.0, 1.0);
    float k = 1.0 - smoothstep(fill - 0.02, fill + 0.02, height);
    if (fill <= 0.0) k = 0.0;
    if (fill >= 1.0) k = 1.0;
    gl_FragColor = mix(closedStar, openStar, k) * v_color;
}
