#version 430 core

in vec2 imageCoords;

uniform sampler2D image;        // texture unit 0

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main()
{
    // Drawn as loaded; the image's own alpha blends it over the frame.
    sceneColor = texture(image, imageCoords);
    // The display never blooms; a zero alpha leaves the glow target as it was.
    glowColor = vec4(0.0);
}
