#version 430 core

in vec2 sampleCoords;

uniform sampler2D image;        // what the previous pass wrote

out vec4 blurredColor;

// Sixteen passes add up to a Gaussian of 2 texels deviation; the threshold and the composite
// passes widen it.
void main()
{
    // Opaque, so the pass replaces its target even with the HUD's blending still on.
    blurredColor = vec4(texture(image, sampleCoords).rgb, 1.0);
}
