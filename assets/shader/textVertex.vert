#version 430 core

layout(location = 0) in vec4 vertex;    // window position (xy) and glyph texture coordinates (zw)

uniform mat4 projection;

out vec2 glyphCoords;

void main()
{
    glyphCoords = vertex.zw;
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
}
