#version 430 core

uniform sampler2D scene;        // unit 0: the frame as drawn
uniform sampler2D bloomBlur;    // unit 1: the blurred glow
uniform bool bloom;
uniform float exposure;         // how strongly the glow adds to the scene
// Below full quality the glow is coarser than the window, and the scene may be: each pixel reads
// the coarser targets filtered at its own place. The threshold pass has spread that glow along
// both axes already.
uniform bool glowResampled;
uniform bool sceneResampled;
uniform vec2 windowSize;        // pixels

out vec4 finalColor;

// The glow's last spread, along y over texels three apart (the threshold pass spread it along x).
const int spread = 3;
const float sideWeight = 2.0 / 9.0;
const float centerWeight = 5.0 / 9.0;

vec3 resampledColor()
{
    vec2 coords = gl_FragCoord.xy / windowSize;
    vec3 color = sceneResampled ? texture(scene, coords).rgb : texelFetch(scene, ivec2(gl_FragCoord.xy), 0).rgb;
    if (bloom) {
        color += texture(bloomBlur, coords).rgb * exposure;
    }
    return color;
}

void main()
{
    if (glowResampled) {
        finalColor = vec4(resampledColor(), 1.0);
        return;
    }
    // Every target has the window's size: each pixel reads its own texels, no filtering needed.
    ivec2 texel = ivec2(gl_FragCoord.xy);
    // The scene passes unchanged; only the glow is added on top, so switching bloom off keeps the look.
    vec3 color = texelFetch(scene, texel, 0).rgb;
    if (bloom) {
        int lastRow = textureSize(bloomBlur, 0).y - 1;
        vec3 below = texelFetch(bloomBlur, ivec2(texel.x, max(texel.y - spread, 0)), 0).rgb;
        vec3 above = texelFetch(bloomBlur, ivec2(texel.x, min(texel.y + spread, lastRow)), 0).rgb;
        vec3 glow = texelFetch(bloomBlur, texel, 0).rgb * centerWeight + (below + above) * sideWeight;
        color += glow * exposure;
    }
    finalColor = vec4(color, 1.0);
}
