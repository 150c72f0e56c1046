#version 430 core

in vec2 sampleCoords;

uniform sampler2D image;        // what the previous pass wrote

out vec4 blurredColor;

// Sixteen passes add up to a Gaussian of 2 texels deviation; the threshold and the composite
// passes widen it.
void main()
{
    // Opaque, so the pass replaces its target whatever blending the passes before it left on.
    blurredColor = vec4(texture(image, sampleCoords).rgb, 1.0);
}
