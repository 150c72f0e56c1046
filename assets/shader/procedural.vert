#version 430 core
// Models drawn without textures in one uniform colour (the second table coral).

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;

uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
uniform mat4 viewProjMatrix;

out vec3 modelPosition;
out vec3 worldNormal;
out float viewDepth;

void main()
{
    modelPosition = position;
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjMatrix * modelMatrix * vec4(position, 1.0);
    viewDepth = gl_Position.w;
}
