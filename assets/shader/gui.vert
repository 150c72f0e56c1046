#version 430 core

layout(location = 0) in vec4 vertex;    // window position (xy) and image texture coordinates (zw)

uniform mat4 projection;

out vec2 imageCoords;

void main()
{
    imageCoords = vertex.zw;
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
}
