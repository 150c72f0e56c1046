/*
 * Uploads the shared uniforms of the lit shaders at three different rates: shading settings at
 * start-up, the cel switch when it flips, camera and lights each frame. Every function activates a
 * shader before setting its uniforms and leaves the last one active.
 */
#include "app/FrameLighting.h"

#include "app/Camera.h"
#include "app/Game.h"
#include "input/Input.h"
#include "app/Settings.h"
#include "render/Shader.h"
#include "world/WorldHandler.h"

void applyShadingSettings(const Shader& shader)
{
    shader.activate();
    shader.setUniformFloat("brightness_factor", settings.brightness);
    shader.setUniformFloat("celLevels", settings.celLevels);
    shader.setUniformInt("celShadingActivated", input.celShadingActivated ? 1 : 0);
}

void sendCelShadingSwitch()
{
    const WorldHandler& world = *game.world;
    for (const Shader* shader :
         {&world.textureShader, &world.fishShader, &world.collisionShader, &world.lightmapShader}) {
        shader->activate();
        shader->setUniformInt("celShadingActivated", input.celShadingActivated ? 1 : 0);
    }
}

void setFrameGlobals(const Shader& shader, const DirectionalLight& sun, const PointLight& lamp)
{
    Camera& camera = *game.camera;
    shader.activate();
    // The view matrix is rebuilt here from the camera's present position and front, so
    // Camera::follow has to run earlier in the frame; otherwise the picture would trail the fish
    // by one frame.
    shader.setUniformMat4("viewProjMatrix", camera.projectionMatrix * camera.getViewMatrix());
    shader.setUniformVec3("camera_world", camera.position);
    shader.setUniformVec3("dirL.color", sun.color);
    shader.setUniformVec3("dirL.direction", sun.direction);
    shader.setUniformVec3("pointL.color", lamp.color);
    shader.setUniformVec3("pointL.position", lamp.position);
    shader.setUniformVec3("pointL.attenuation", lamp.attenuation);
}
