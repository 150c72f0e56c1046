#version 430 core

uniform sampler2D image;        // the frame's glow input (its second output)
// Below full quality this target is coarser than the window: each texel then reads the glow input
// filtered at its own place and spreads it by the same window pixels along both axes at once, so
// that the composite reads the glow but once.
uniform bool resampled;
uniform vec2 targetSize;        // this pass's target, texels
uniform vec2 spreadStep;        // three window pixels along x and along y, in texture coordinates

out vec4 brightColor;

// Luminance from which glow fades in, and from which it passes whole.
const float glowStart = 0.05;
const float glowFull = 0.3;
// The glow starts spread along x over texels three apart (the composite does the same along y):
// with the sixteen blur passes that makes a round Gaussian of about 2.8 texels deviation.
const int spread = 3;
const float sideWeight = 2.0 / 9.0;
const float centerWeight = 5.0 / 9.0;
// Resampled, the spread is a cross: the same side weights along each axis, as wide as the two
// spreads of full quality, in five reads instead of nine.
const float crossCenterWeight = 1.0 / 9.0;

// A soft knee: dim light does not bloom, and nothing pops in at a hard edge.
vec3 brightPartOf(vec3 glow)
{
    float luminance = dot(glow, vec3(0.2126, 0.7152, 0.0722));
    return glow * smoothstep(glowStart, glowFull, luminance);
}

vec3 brightPart(ivec2 texel)
{
    return brightPartOf(texelFetch(image, texel, 0).rgb);
}

vec3 brightPartAt(vec2 coords)
{
    return brightPartOf(texture(image, coords).rgb);
}

vec3 resampledBrightPart()
{
    vec2 coords = gl_FragCoord.xy / targetSize;
    vec2 alongX = vec2(spreadStep.x, 0.0);
    vec2 alongY = vec2(0.0, spreadStep.y);
    vec3 sides = brightPartAt(coords - alongX) + brightPartAt(coords + alongX) + brightPartAt(coords - alongY)
                 + brightPartAt(coords + alongY);
    return brightPartAt(coords) * crossCenterWeight + sides * sideWeight;
}

void main()
{
    if (resampled) {
        brightColor = vec4(resampledBrightPart(), 1.0);
        return;
    }
    ivec2 texel = ivec2(gl_FragCoord.xy);
    int lastColumn = textureSize(image, 0).x - 1;
    vec3 left = brightPart(ivec2(max(texel.x - spread, 0), texel.y));
    vec3 right = brightPart(ivec2(min(texel.x + spread, lastColumn), texel.y));
    brightColor = vec4(brightPart(texel) * centerWeight + (left + right) * sideWeight, 1.0);
}
