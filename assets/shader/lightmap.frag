#version 430 core
// Lightmapped surfaces: the baked light replaces the per-pixel ambient and diffuse lighting. It
// holds the sun's and the lamp's light with the scene's shadows and the water's ambient light
// where the scene leaves it open. A sun glint, cel bands, caustics and depth fog as for the other
// models.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

struct DirectionalLight {
    vec3 color;
    vec3 direction;
};

uniform DirectionalLight dirL;
uniform vec3 camera_world;
uniform vec3 materialCoefficients;
uniform float specularAlpha;
uniform float brightness_factor;
uniform float celLevels;
uniform int celShadingActivated;
uniform float time;
uniform sampler2D texture_diffuse1;
uniform sampler2D lightmap_texture;

const vec3 ambientLight = vec3(0.84, 0.98, 1.06);
const vec3 shallowWater = vec3(0.16, 0.46, 0.56);
const vec3 deepWater = vec3(0.02, 0.12, 0.20);
// Self-lit texels shine through the water around them: their glow is this much their own light.
const float selfLightGlow = 3.0;
const float fogDensity = 0.0085;
const float lightmapRange = 2.5;   // lightmap texels hold the light divided by this

vec3 celBands(vec3 light)
{
    float level = max(max(light.r, light.g), light.b);
    if (celShadingActivated == 0 || level <= 0.0) {
        return light;
    }
    return light * (floor(level * celLevels + 0.5) / celLevels) / level;
}

// A sine to a few thousandths at a fraction of sin()'s cost: a parabola over each half period,
// pulled towards the sine.
float wave(float x)
{
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;
    float p = 4.0 * t * (1.0 - abs(t));
    return p * (0.775 + 0.225 * abs(p));
}

float caustics(vec3 p)
{
    vec2 q = p.xz * 0.62;
    float a = wave(q.x + 1.7 * wave(q.y * 1.3 + time * 0.9) + time * 0.6);
    float b = wave(q.y * 1.2 + 1.5 * wave(q.x * 0.8 - time * 0.7) - time * 0.5);
    float net = 1.0 - 0.5 * abs(a + b);
    net *= net;
    return net * net;
}

// The specular lobe pow(x, shininess), as exp(shininess * (x - 1)): the same peak and width for the
// high exponents of a wet sheen, with one exponential instead of a logarithm and an exponential.
float lobe(float x, float shininess)
{
    return exp2(shininess * 1.442695 * (x - 1.0));
}

vec3 underwater(vec3 color, vec3 position)
{
    float fog = 1.0 - exp(-fogDensity * distance(position, camera_world));
    vec3 water = mix(deepWater, shallowWater, clamp((position.y + 50.0) / 80.0, 0.0, 1.0));
    return mix(color, water, fog);
}

void main()
{
    vec4 texel = texture(texture_diffuse1, uv);
    vec3 albedo = texel.rgb;
    float selfLight = 1.0 - texel.a;
    vec3 baked = texture(lightmap_texture, uv).rgb * lightmapRange;

    vec3 n = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
    vec3 toCamera = normalize(camera_world - worldPosition);
    vec3 toSun = -dirL.direction;   // a unit vector already
    vec3 diffuse = baked;
    vec3 specular = vec3(0.0);
    // Caustics and the glint ride on the sunlight, which falls on surfaces that face up: the walls
    // and the water's underside get neither (a millionth of a glint at most) and skip the work. They
    // fade where the baked light falls short of what an open surface facing this way gets, so shadows
    // and creases stay calm.
    if (n.y > 0.0) {
        vec3 open = ambientLight * (0.75 + 0.25 * n.y) + dirL.color * n.y;
        float reached = max(max(baked.r, baked.g), baked.b) / max(max(open.r, open.g), open.b);
        float sunlit = smoothstep(0.55, 0.95, reached);
        diffuse += dirL.color * 0.35 * caustics(worldPosition) * n.y * sunlit;
        float shininess = 2.0 + 92.0 * specularAlpha;
        specular = 0.3 * dirL.color * lobe(max(dot(n, normalize(toSun + toCamera)), 0.0), shininess) * sunlit;
    }
    if (celShadingActivated == 1) {
        specular = step(0.2, specular) * 0.2;
    }

    // The baked light has the ambient light in it, so the diffuse share weighs all of it.
    vec3 light = materialCoefficients.y * celBands(diffuse);
    vec3 color = (albedo * light + materialCoefficients.z * specular) * brightness_factor + albedo * selfLight;
    color = underwater(color, worldPosition);

    sceneColor = vec4(color, 1.0);
    glowColor = vec4(albedo * selfLight * selfLightGlow + max(color - vec3(1.0), 0.0), 1.0);
}
