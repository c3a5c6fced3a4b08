// Outlines a sprite in u_outlineColor. For every transparent texel the alpha
// of the neighbours on a ring of radius u_radius (texture units) is summed;
// u_threshold sets how much neighbouring coverage makes a full-strength rim,
// so a larger threshold gives a softer, thinner outline.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec3 u_outlineColor;
uniform float u_radius;
uniform float u_threshold;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float around = 0.0;
    // Twelve samples on the ring, plus a ring at half the radius for thin parts.
    for (int i = 0; i < 12; i++) {
        float a = float(i) * 0.5235988;
        vec2 dir = vec2(cos(a), sin(a));
        around += texture2D(u_texture, v_texCoord + dir * u_radius).a;
        around += 0.5 * texture2D(u_texture, v_texCoord + dir * u_radius * 0.5).a;
    }
    float rim = clamp(around / max(u_threshold, 0.0001), 0.0, 1.0) * (1.0 - texel.a);
    vec4 body = texel * v_color;
    // Inside the sprite a faint glow of the outline colour keeps it visible
    // against busy backgrounds.
    vec3 colour = mix(body.rgb, u_outlineColor, 0.15 * texel.a);
    float alpha = max(body.a, rim);
    // Straight (not premultiplied) alpha, like the pictures themselves.
    gl_FragColor = vec4(mix(u_outlineColor, colour, body.a / max(alpha, 0.0001)), alpha);
}
