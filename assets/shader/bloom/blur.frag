#version 430 core

in vec2 screenCoords;

uniform sampler2D image;        // what the previous pass wrote
uniform bool horizontal;        // blur along x, else along y

out vec4 blurredColor;

// The binomial Gaussian 1 4 6 4 1 (/16) in three fetches: each outer fetch lands 1.2 texels out,
// between the taps 4 and 1, where linear filtering reads both in that proportion. Eight passes
// along each axis add up to a Gaussian of about 2.8 texels deviation.
const float centerWeight = 0.375;
const float sideWeight = 0.3125;
const float sideOffset = 1.2;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 side = (horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y)) * sideOffset;
    vec3 sum = texture(image, screenCoords).rgb * centerWeight
             + (texture(image, screenCoords + side).rgb + texture(image, screenCoords - side).rgb) * sideWeight;
    // Opaque, so the pass replaces its target even with the HUD's blending still on.
    blurredColor = vec4(sum, 1.0);
}
