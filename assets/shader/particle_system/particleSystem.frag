#version 430 core

in vec2 currentStageCoords;
in vec2 nextStageCoords;
in float stageBlend;

uniform sampler2D atlas;        // texture unit 0

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main()
{
    vec4 color = mix(texture(atlas, currentStageCoords), texture(atlas, nextStageCoords), stageBlend);
    sceneColor = color;
    // Fire and sparkles are light sources: all of them may bloom.
    glowColor = color;
}
