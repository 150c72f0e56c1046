#version 430 core
// Collision views as see-through green glass with a grid on their surface, lit by the sun; blended
// over the scene, they let it show through. The grid lines glow faintly.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 surfaceUv;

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
uniform int visible;

const vec3 shapeColor = vec3(0.25, 0.95, 0.55);
const float gridCells = 16.0;

void main()
{
    if (visible == 0) {
        discard;
    }
    vec3 n = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
    vec3 toCamera = normalize(camera_world - worldPosition);
    vec3 toSun = -normalize(dirL.direction);

    float diffuse = max(dot(n, toSun), 0.0);
    if (celShadingActivated == 1) {
        diffuse = floor(diffuse * celLevels + 0.5) / celLevels;
    }
    float shininess = 2.0 + 62.0 * specularAlpha;
    float specular = pow(max(dot(n, normalize(toSun + toCamera)), 0.0), shininess);
    // Edges facing away from the viewer look denser, like glass seen at a grazing angle.
    float rim = 1.0 - abs(dot(n, toCamera));

    vec2 cell = abs(fract(surfaceUv * gridCells) - 0.5);
    float line = step(0.44, max(cell.x, cell.y));

    vec3 light = materialCoefficients.x * vec3(0.35) + materialCoefficients.y * dirL.color * diffuse;
    vec3 color = (shapeColor * light + materialCoefficients.z * dirL.color * specular * 0.5) * brightness_factor;
    color = mix(color, vec3(0.8, 1.0, 0.9), line * 0.6);

    sceneColor = vec4(color, clamp(0.22 + 0.45 * rim + 0.5 * line, 0.0, 1.0));
    glowColor = vec4(shapeColor * line * 0.4, 1.0);
}
