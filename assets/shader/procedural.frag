#version 430 core
// A glowing, untextured coral: the uniform "color" shaded by a fixed light from above, with
// rings of bioluminescence rising through it over "time". The rings also feed the glow output.

in vec3 modelPosition;
in vec3 worldNormal;
in float viewDepth;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform vec3 color;
uniform float time;

const vec3 skyDirection = vec3(0.0, 1.0, 0.0);
const vec3 water = vec3(0.06, 0.28, 0.38);
const float fogDensity = 0.0085;

void main()
{
    vec3 n = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
    float hemisphere = 0.55 + 0.45 * dot(n, skyDirection);

    float ring = sin(length(modelPosition.xz) * 3.0 - modelPosition.y * 2.0 - time * 2.5);
    float pulse = smoothstep(0.75, 1.0, ring);
    vec3 glow = mix(color, vec3(1.0), 0.5) * pulse;

    // Polyp-like speckles in the coral's own colour.
    float speckles = sin(modelPosition.x * 9.0) * sin(modelPosition.y * 9.0) * sin(modelPosition.z * 9.0);
    vec3 shaded = color * hemisphere * (1.2 + 0.35 * speckles) + glow * 0.8;
    float fog = 1.0 - exp(-fogDensity * viewDepth);
    sceneColor = vec4(mix(shaded, water, fog), 1.0);
    glowColor = vec4(glow * (1.0 - fog), 1.0);
}
