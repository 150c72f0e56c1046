#version 430 core
// The ghost of the best run (drawn with fish.vert): the fish's shape in a pale, see-through tint.
// Its edges, where the surface turns away from the camera, are more opaque than its middle, so the
// outline reads against dark water and bright sand alike. It adds nothing to the glow.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform vec3 camera_world;
uniform sampler2D texture_diffuse1;

const vec3 paleTint = vec3(0.78, 0.92, 1.0);
const float middleOpacity = 0.3;
const float edgeOpacity = 0.75;

void main()
{
    vec3 n = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
    float facing = abs(dot(n, normalize(camera_world - worldPosition)));
    // The fish's own markings, faintly: a little darker where its texture is dark.
    float markings = dot(texture(texture_diffuse1, uv).rgb, vec3(0.3, 0.59, 0.11));
    vec3 color = paleTint * (0.8 + 0.2 * markings);
    float edge = 1.0 - facing;
    sceneColor = vec4(color, mix(middleOpacity, edgeOpacity, edge * edge));
    // Blended with alpha 0, so the glow target keeps what the world put there.
    glowColor = vec4(0.0);
}
