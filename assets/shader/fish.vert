#version 430 core
// The player's fish (drawn with texture.frag). The body sways sideways in a wave running from the
// head (+x) to the tail (-x); while boosting ("speedDelta" above 0) the tail beats faster and wider.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoords;

uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
uniform mat4 viewProjMatrix;
uniform float time;
uniform float speedDelta;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;

const float cruiseBeat = 7.0;    // radians per second
const float boostBeat = 22.0;
const float waveNumber = 0.22;   // radians per file unit along the body
const float fullBoost = 60.0;    // speedDelta at the start of a boost

void main()
{
    // Cross-fade two fixed beats rather than scaling one: a changing frequency times the absolute
    // time would make the phase jump.
    float boost = clamp(speedDelta / fullBoost, 0.0, 1.0);
    float phase = -waveNumber * position.x;
    float slow = sin(time * cruiseBeat + phase);
    float fast = sin(time * boostBeat + phase);
    float wave = mix(slow, fast, boost);
    float waveSlope = -waveNumber * mix(cos(time * cruiseBeat + phase), cos(time * boostBeat + phase), boost);

    // Little movement at the head, most at the tail fin.
    float tail = clamp((6.0 - position.x) / 22.0, 0.0, 1.0);
    float amplitude = (0.25 + 2.3 * tail * tail) * (1.0 + 0.6 * boost);
    float amplitudeSlope = -(4.6 * tail / 22.0) * (1.0 + 0.6 * boost) * step(-16.0, position.x) * step(position.x, 6.0);
    float sway = amplitude * wave;
    float swaySlope = amplitude * waveSlope + amplitudeSlope * wave;

    vec3 bent = position + vec3(0.0, 0.0, sway);
    // The surface turns with the wave: tilt the normal by the sideways slope.
    vec3 bentNormal = normalize(vec3(normal.x - swaySlope * normal.z, normal.y, normal.z));

    vec4 world = modelMatrix * vec4(bent, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalMatrix * bentNormal;
    uv = texCoords;
    gl_Position = viewProjMatrix * world;
}
