#version 430 core

in vec2 screenCoords;

uniform sampler2D image;        // the frame's glow input (its second output)

out vec4 brightColor;

// Luminance from which glow fades in, and from which it passes whole.
const float glowStart = 0.4;
const float glowFull = 0.8;

void main()
{
    vec3 glow = texture(image, screenCoords).rgb;
    float luminance = dot(glow, vec3(0.2126, 0.7152, 0.0722));
    // A soft knee: dim light does not bloom, and nothing pops in at a hard edge.
    brightColor = vec4(glow * smoothstep(glowStart, glowFull, luminance), 1.0);
}
