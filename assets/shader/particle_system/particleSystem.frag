#version 430 core

in vec2 currentStageCoords;
in vec2 nextStageCoords;
in float stageBlend;

uniform sampler2D atlas;        // texture unit 0

const float glowShare = 0.35;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main()
{
    vec4 color = mix(texture(atlas, currentStageCoords), texture(atlas, nextStageCoords), stageBlend);
    sceneColor = color;
    // Fire and sparkles are light sources, but a burst adds many of them up: a share of their light
    // glows, so that the glow frames the fire instead of washing it out.
    glowColor = vec4(color.rgb * glowShare, color.a);
}
