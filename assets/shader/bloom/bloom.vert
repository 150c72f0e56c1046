#version 430 core

layout(location = 0) in vec3 position;      // corner of the full-screen quad
layout(location = 1) in vec2 texCoords;

out vec2 screenCoords;

void main()
{
    screenCoords = texCoords;
    gl_Position = vec4(position, 1.0);
}
