#version 430 core

// Locations are bound by the program before linking.
in vec2 position;               // corner of the unit square
in mat4 modelViewMatrix;        // per particle: placement, scale, and no rotation left
in vec4 texOffsets;             // per particle: current stage's cell (xy), next stage's cell (zw)
in float blendFacotr;           // per particle: progress from the current stage to the next

uniform mat4 projectionMatrix;
uniform float numberOfRows;

out vec2 currentStageCoords;
out vec2 nextStageCoords;
out float stageBlend;

void main()
{
    // The square's top edge meets the cell's top edge, which is the first image row (t = 0).
    vec2 withinCell = vec2(position.x + 0.5, 0.5 - position.y) / numberOfRows;
    currentStageCoords = texOffsets.xy + withinCell;
    nextStageCoords = texOffsets.zw + withinCell;
    stageBlend = blendFacotr;
    gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 0.0, 1.0);
}
