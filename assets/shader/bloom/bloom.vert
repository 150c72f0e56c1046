#version 430 core

layout(location = 0) in vec3 position;      // corner of the full-screen quad

// The fragments read their own texels by position.
void main()
{
    gl_Position = vec4(position, 1.0);
}
