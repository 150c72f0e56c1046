#version 430 core

layout(location = 0) in vec3 position;      // corner of the full-screen quad
layout(location = 1) in vec2 texCoords;

uniform sampler2D image;        // what the previous pass wrote
uniform bool horizontal;        // which of the two alternating passes this is

out vec2 sampleCoords;

// Each pass is one filtered fetch half a texel off along the diagonal, the average of a 2 x 2
// block. The passes alternate forward and back, so every pair is the centred binomial 1 2 1 along
// both axes and nothing drifts. Computed here once per corner: the fragments only fetch.
void main()
{
    vec2 halfTexel = 0.5 / vec2(textureSize(image, 0));
    sampleCoords = texCoords + (horizontal ? halfTexel : -halfTexel);
    gl_Position = vec4(position, 1.0);
}
