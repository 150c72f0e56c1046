#version 430 core

in vec2 screenCoords;

uniform sampler2D scene;        // unit 0: the frame as drawn
uniform sampler2D bloomBlur;    // unit 1: the blurred glow
uniform bool bloom;
uniform float exposure;         // how strongly the glow adds to the scene

out vec4 finalColor;

void main()
{
    // The scene passes unchanged; only the glow is added on top, so switching bloom off keeps the look.
    vec3 color = texture(scene, screenCoords).rgb;
    if (bloom) {
        color += texture(bloomBlur, screenCoords).rgb * exposure;
    }
    finalColor = vec4(color, 1.0);
}
