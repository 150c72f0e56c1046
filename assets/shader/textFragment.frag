#version 430 core

in vec2 glyphCoords;

uniform sampler2D glyph;        // texture unit 0; coverage in the red channel
uniform vec3 textColor;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main()
{
    // The coverage becomes alpha, so the glyph's edges blend smoothly into the frame.
    sceneColor = vec4(textColor, texture(glyph, glyphCoords).r);
    // Text never blooms; a zero alpha leaves the glow target as it was.
    glowColor = vec4(0.0);
}
