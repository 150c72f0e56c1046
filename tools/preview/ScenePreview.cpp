/*
 * Loads models as the scene layout places them, pairs each with a shader and draws the list into
 * an off-screen framebuffer with two colour targets. Both render methods build such a list, choose
 * a camera and end in draw(), which sends the per-frame uniforms and clears the targets first. The
 * image then stays in the framebuffer until the next draw, and picture() and writePng() read it
 * from there. Models are loaded anew for each render and released with the list, while shaders and
 * targets live as long as the preview.
 */
#include "ScenePreview.h"

#include "app/SceneLayout.h"
#include "assetgen/SceneLight.h"
#include "render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Where the game starts the fish, how it scales it, and the procedural shader's colour.
const glm::vec3 fishStart{0.0f, -40.0f, 45.0f};
// Applied in model axes, before the rotation: the 0.08 on z ends up across the fish, along world
// x.
const glm::vec3 fishScale{0.05f, 0.05f, 0.08f};
const glm::vec3 proceduralColor{0.5f, 0.1f, 0.5f};
constexpr float fieldOfView = 60.0f;   // degrees, as the default settings
constexpr float followDistance = 10.0f;
const char* const fishPath = "assets/models/fish/fish.obj";

const glm::vec3 waterBackground{0.05f, 0.26f, 0.36f};

// The scale acts first, so the position is in unscaled world units.
glm::mat4 placement(glm::vec3 position, glm::vec3 scale)
{
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// The player's model matrix for a fish looking along -z with its back up.
glm::mat4 fishMatrix()
{
    const glm::vec3 front(0.0f, 0.0f, -1.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 side = glm::cross(up, front);
    const glm::mat4 basis(glm::vec4(side, 0.0f), glm::vec4(glm::cross(front, side), 0.0f), glm::vec4(front, 0.0f),
                          glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // The quarter turn maps the model's +x axis to the basis's third column, so model +x ends up
    // along front, here world -z.
    const glm::mat4 rotation = glm::rotate(basis, -1.5707964f, glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::translate(glm::mat4(1.0f), fishStart) * rotation * glm::scale(glm::mat4(1.0f), fishScale);
}

// World-space bounds of a placed model's vertices.
void bounds(const Model& model, glm::vec3& low, glm::vec3& high)
{
    const glm::mat4 matrix = model.getModelMatrix();
    // Starting with the limits swapped lets the first vertex set both corners. It has to be
    // lowest(), since min() for float is the smallest positive value. A model without vertices
    // leaves low above high.
    low = glm::vec3(std::numeric_limits<float>::max());
    high = glm::vec3(std::numeric_limits<float>::lowest());
    for (const Mesh& mesh : model.meshes) {
        for (const MeshVertex& vertex : mesh.vertices) {
            const glm::vec3 p = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
}

} // namespace

ScenePreview::ScenePreview(int width, int height, bool celShading)
    : width(width), height(height), textureShader("assets/shader/texture.vert", "assets/shader/texture.frag"),
      fishShader("assets/shader/fish.vert", "assets/shader/texture.frag"),
      collisionShader("assets/shader/collision.vert", "assets/shader/collision.frag"),
      proceduralShader("assets/shader/procedural.vert", "assets/shader/procedural.frag"),
      lightmapShader("assets/shader/lightmap.vert", "assets/shader/lightmap.frag")
{
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(2, targets);
    for (int k = 0; k < 2; ++k) {
        glBindTexture(GL_TEXTURE_2D, targets[k]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minification filter expects mipmaps, and these textures have level 0 only.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(k), GL_TEXTURE_2D,
                               targets[k], 0);
    }
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    const GLenum drawBuffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // A new framebuffer object draws to attachment 0 alone; without this, the second target would
    // receive neither shader output nor its clear. The setting is stored in the framebuffer, so
    // draw() need not repeat it.
    glDrawBuffers(2, drawBuffers);

    // The shading settings as the game sends them at start-up.
    for (const Shader* shader : {&textureShader, &lightmapShader, &fishShader, &collisionShader}) {
        // Uniform values stay with their program, so these are sent once here and draw() does not
        // send them again.
        shader->activate();
        shader->setUniformFloat("brightness_factor", 1.0f);
        shader->setUniformFloat("celLevels", 5.0f);
        shader->setUniformInt("celShadingActivated", celShading ? 1 : 0);
    }
    collisionShader.activate();
    collisionShader.setUniformInt("visible", 1);
    // Kept out of the loop above because it takes a different set of uniforms: a colour here, then
    // only the matrix and the time in draw().
    proceduralShader.activate();
    proceduralShader.setUniformVec3("color", proceduralColor);
}

ScenePreview::View ScenePreview::startView()
{
    const glm::vec3 front(0.0f, 0.0f, -1.0f);
    // Stepping back against the viewing direction gives the eye (0, -40, 55).
    return {fishStart - followDistance * front, front};
}

// Loads the row's model, so callers must first rule out rows whose model path is null. The
// returned shader pointer refers to a member of this preview, and the result must not outlive it.
ScenePreview::Placed ScenePreview::placeRow(const ScenePlacement& row)
{
    const ModelPlacement where = modelPlacementOf(row);
    auto model = std::make_unique<Model>(where.model);
    model->setModelMatrix(placement(where.origin, where.scale));
    const Shader* shader = &textureShader;
    switch (row.placement) {
    case Placement::LightmappedModel:
        model->lightmap = std::make_unique<Texture>(row.lightmap);
        model->hasLightmap = true;
        shader = &lightmapShader;
        break;
    // Stars get full coefficients whatever the row says, and keep the texture shader.
    case Placement::Star: model->materialCoefficients = glm::vec3(1.0f); break;
    default:
        // Without coefficients in the row, the model keeps those it already has.
        if (row.hasCoefficients) {
            model->materialCoefficients = row.coefficients;
        }
        if (row.flag == VisualFlag::Procedural) {
            shader = &proceduralShader;
        }
        break;
    }
    return {std::move(model), shader};
}

// Rows are grouped by placement and flag, and keep their layout order within a group. The order
// shows in the picture because draw() blends each model over what is already there.
std::vector<ScenePreview::Placed> ScenePreview::placeLevel()
{
    // In the world's drawing order: falling stones, procedural models, textured ones (mines and
    // starfish among them), lightmapped ones; the fish comes last.
    std::vector<Placed> dynamic;
    std::vector<Placed> procedural;
    std::vector<Placed> textured;
    std::vector<Placed> lightmapped;
    for (const ScenePlacement& row : sceneLayout()) {
        if (modelPlacementOf(row).model == nullptr) {
            continue;
        }
        Placed placed = placeRow(row);
        if (row.placement == Placement::LightmappedModel) {
            lightmapped.push_back(std::move(placed));
        } else if (row.placement == Placement::Model && row.flag == VisualFlag::Procedural) {
            procedural.push_back(std::move(placed));
        } else if (row.placement == Placement::Model && row.flag == VisualFlag::TexturedDynamic) {
            dynamic.push_back(std::move(placed));
        } else {
            textured.push_back(std::move(placed));
        }
    }
    std::vector<Placed> all;
    // Pointers, because an initializer list of the vectors themselves would copy them, and Placed
    // can only be moved.
    for (auto* list : {&dynamic, &procedural, &textured, &lightmapped}) {
        for (Placed& placed : *list) {
            all.push_back(std::move(placed));
        }
    }
    all.push_back(placeFish());
    return all;
}

// The fish does not come from the layout: its path, matrix and shader are fixed here.
ScenePreview::Placed ScenePreview::placeFish()
{
    auto fish = std::make_unique<Model>(fishPath);
    fish->setModelMatrix(fishMatrix());
    return {std::move(fish), &fishShader};
}

// Returns one entry, or none when the layout has no such path. The path must match the layout's
// spelling exactly.
std::vector<ScenePreview::Placed> ScenePreview::placeModel(const std::string& modelPath)
{
    std::vector<Placed> one;
    if (modelPath == fishPath) {
        one.push_back(placeFish());
        return one;
    }
    // The first placement of this model in the level.
    for (const ScenePlacement& row : sceneLayout()) {
        const char* path = modelPlacementOf(row).model;
        if (path != nullptr && modelPath == path) {
            one.push_back(placeRow(row));
            break;
        }
    }
    return one;
}

void ScenePreview::renderModel(const std::string& modelPath)
{
    const std::vector<Placed> placed = placeModel(modelPath);
    // An unknown path draws nothing, so the framebuffer keeps the previous picture.
    if (placed.empty()) {
        return;
    }
    glm::vec3 low;
    glm::vec3 high;
    bounds(*placed.front().model, low, high);
    const glm::vec3 centre = 0.5f * (low + high);
    // Half the diagonal of the box: the radius of a sphere around its centre that holds every
    // vertex.
    const float radius = 0.5f * glm::length(high - low);
    View view;
    // A box of 100 x 85 x 100, the tank's size at scale 1, has a diagonal of 165 and so a radius
    // of 82.5. Backing away from it would put the eye outside the walls.
    if (radius > 60.0f) {
        // Something the size of the tank is seen from inside, from high up at the front.
        view.eye = glm::vec3(0.0f, 12.0f, 46.0f);
        view.front = glm::normalize(glm::vec3(0.0f, -38.0f, -92.0f));
    } else {
        // Three-quarter view from the front; the fish, which looks along -z, from its side; the
        // lamp panel, which faces down, from below.
        view.front = glm::normalize(glm::vec3(-0.55f, -0.45f, -1.0f));
        if (modelPath == fishPath) {
            view.front = glm::normalize(glm::vec3(-1.0f, -0.25f, -0.3f));
        } else if (modelPath.find("lightcube") != std::string::npos) {
            view.front = glm::normalize(glm::vec3(-0.5f, 0.6f, -1.0f));
        }
        // Sine rather than tangent, because the edge of the view has to touch the sphere, not cut
        // through it. A radius of 10 gives 10 / 0.5 * 1.05 = 21, the 5% being margin. The angle is
        // vertical, so the sphere fits only if the picture is at least as wide as it is high.
        const float distance = radius / std::sin(glm::radians(fieldOfView * 0.5f)) * 1.05f;
        view.eye = centre - view.front * distance;
    }
    draw(placed, view, waterBackground);
}

void ScenePreview::renderScene(const View& view)
{
    draw(placeLevel(), view, glm::vec3(0.0f));
}

// The view direction must not be parallel to the y axis, or lookAt has no sideways direction to
// build from.
glm::mat4 ScenePreview::viewProjection(const View& view, float far) const
{
    const glm::mat4 projection = glm::perspective(glm::radians(fieldOfView),
                                                  static_cast<float>(width) / static_cast<float>(height), 0.1f, far);
    return projection * glm::lookAt(view.eye, view.eye + view.front, glm::vec3(0.0f, 1.0f, 0.0f));
}

void ScenePreview::setFrameGlobals(const Shader& shader, const View& view, const glm::mat4& viewProj) const
{
    shader.activate();
    shader.setUniformMat4("viewProjMatrix", viewProj);
    shader.setUniformVec3("camera_world", view.eye);
    shader.setUniformVec3("dirL.color", sun.color);
    shader.setUniformVec3("dirL.direction", sun.direction);
    shader.setUniformVec3("pointL.color", lamp.color);
    shader.setUniformVec3("pointL.position", lamp.position);
    shader.setUniformVec3("pointL.attenuation", lamp.attenuation);
    // A fixed time makes animated shaders show the same moment in each picture.
    shader.setUniformFloat("time", 1.0f);
}

// Sets the GL state it relies on each time, and leaves depth test, culling and blending switched
// on afterwards.
void ScenePreview::draw(const std::vector<Placed>& placed, const View& view, glm::vec3 background)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // As in the game, where the head-up display leaves alpha blending on while the world draws.
    glEnable(GL_BLEND);
    // The factors apply to alpha as well: a fragment with alpha 0.5 over the cleared background
    // leaves 0.5 * 0.5 = 0.25 in the target.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLfloat clearScene[] = {background.r, background.g, background.b, 0.0f};
    const GLfloat clearGlow[] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Cleared one by one because glClear would give both targets the same colour. The scene's zero
    // alpha is what marks undrawn pixels in picture().
    glClearBufferfv(GL_COLOR, 0, clearScene);
    glClearBufferfv(GL_COLOR, 1, clearGlow);
    glClear(GL_DEPTH_BUFFER_BIT);

    const glm::mat4 viewProj = viewProjection(view, 10000.0f);
    for (const Shader* shader : {&textureShader, &lightmapShader, &fishShader, &collisionShader}) {
        setFrameGlobals(*shader, view, viewProj);
    }
    proceduralShader.activate();
    proceduralShader.setUniformMat4("viewProjMatrix", viewProj);
    proceduralShader.setUniformFloat("time", 1.0f);
    fishShader.activate();
    fishShader.setUniformFloat("speedDelta", 0.0f);

    for (const Placed& item : placed) {
        item.model->draw(*item.shader);
    }
    // Waits until the GPU is done, then unbinds so that later drawing elsewhere does not land in
    // this framebuffer.
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<glm::u8vec4> ScenePreview::picture() const
{
    std::vector<glm::u8vec4> rows(static_cast<size_t>(width) * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Attachment 0 is the scene colour; the glow target is not read.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows must arrive without padding to fit the vector. With an alignment of 8, for example, a
    // width of 3 would stretch each 12-byte row to 16 bytes and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL reads bottom-up; pictures are stored top-down.
    std::vector<glm::u8vec4> flipped(rows.size());
    // With a height of 600, row 0 goes to row 599.
    for (int y = 0; y < height; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    flipped.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    }
    return flipped;
}

bool ScenePreview::writePng(const std::string& path) const
{
    std::vector<glm::u8vec4> pixels = picture();
    for (glm::u8vec4& pixel : pixels) {
        // Only this copy becomes opaque; picture() still returns the drawn alpha.
        pixel.a = 255;   // the file shows the background too
    }
    // The stride is in bytes, four per pixel with no padding. stb returns 0 on failure.
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}
