#version 430 core

uniform sampler2D image;        // the frame's glow input (its second output)

out vec4 brightColor;

// Luminance from which glow fades in, and from which it passes whole.
const float glowStart = 0.05;
const float glowFull = 0.3;
// The glow starts spread along x over texels three apart (the composite does the same along y):
// with the sixteen blur passes that makes a round Gaussian of about 2.8 texels deviation.
const int spread = 3;
const float sideWeight = 2.0 / 9.0;
const float centerWeight = 5.0 / 9.0;

vec3 brightPart(ivec2 texel)
{
    vec3 glow = texelFetch(image, texel, 0).rgb;
    float luminance = dot(glow, vec3(0.2126, 0.7152, 0.0722));
    // A soft knee: dim light does not bloom, and nothing pops in at a hard edge.
    return glow * smoothstep(glowStart, glowFull, luminance);
}

void main()
{
    ivec2 texel = ivec2(gl_FragCoord.xy);
    int lastColumn = textureSize(image, 0).x - 1;
    vec3 left = brightPart(ivec2(max(texel.x - spread, 0), texel.y));
    vec3 right = brightPart(ivec2(min(texel.x + spread, lastColumn), texel.y));
    brightColor = vec4(brightPart(texel) * centerWeight + (left + right) * sideWeight, 1.0);
}
