// The generated assets through the game's own loaders, and preview pictures of every model and
// of the level, rendered with the game's shaders into the build tree (build/previews).
#include "app/SceneLayout.h"
#include "hud/GuiRenderer.h"
#include "preview/ScenePreview.h"
#include "render/Model.h"
#include "render/Texture.h"

#include "support/AssetSandbox.h"
#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Joins three models named outright with those of the layout. The set keeps a model that is placed
// many times from being loaded many times, and rows without a model are passed over.
std::set<std::string> everyModel()
{
    std::set<std::string> paths = {"assets/models/fish/fish.obj", "assets/models/seaMine/seaMine.obj",
                                   "assets/models/starfish/starfish.obj"};
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.model != nullptr) {
            paths.insert(row.model);
        }
    }
    return paths;
}

GLint textureWidth(GLuint id)
{
    // Stays 0 if the texture has no image at level 0. The texture is left bound.
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

class GeneratedAssetsGLTest : public GlTestContext {
protected:
    AssetSandbox sandbox{"assets"};
};

TEST_F(GeneratedAssetsGLTest, EveryFileLoadsThroughTheGameWithoutAFailureMessage)
{
    // Begun before the first load, so that a message from any loader below makes the last check
    // fail.
    StdoutCapture capture;
    for (const std::string& path : everyModel()) {
        Model model(path);
        ASSERT_FALSE(model.meshes.empty()) << path;
        for (const Mesh& mesh : model.meshes) {
            // Stops the test here if it fails, because the next lines read the first texture.
            ASSERT_EQ(mesh.textures.size(), 1u) << path;
            EXPECT_EQ(mesh.textures[0].type, "texture_diffuse") << path;
            EXPECT_GT(textureWidth(mesh.textures[0].id), 0) << path;
        }
    }
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.placement == Placement::LightmappedModel) {
            const Texture lightmap(row.lightmap);
            EXPECT_EQ(lightmap.channelCount, 3) << row.lightmap;
            EXPECT_GT(textureWidth(lightmap.id), 0) << row.lightmap;
        }
    }
    const Texture fire("assets/textures/particles/fireAtlas.png", 4);
    const Texture star("assets/textures/particles/star.png", 1);
    // Four channels, so both particle pictures carry alpha, while the lightmaps have three.
    EXPECT_EQ(fire.channelCount, 4);
    EXPECT_EQ(star.channelCount, 4);
    const GuiRenderer hud(800.0f, 800.0f);
    for (const GuiTexture& bar : hud.healthBars) {
        EXPECT_GT(bar.width, 150);
    }
    for (const GuiTexture& icon : hud.starfishIcons) {
        EXPECT_GT(icon.width, 20);
        EXPECT_LE(icon.width, 40) << "icons stand 40 pixels apart";
    }
    EXPECT_EQ(capture.text(), "");
}

// What a preview picture shows: the share of pixels something was drawn on, and how much the
// drawn pixels' brightness varies (standard deviation, 0 to 255).
struct PictureMeasure {
    double coverage = 0.0;
    double brightnessSpread = 0.0;
};

// Adds up brightness and its square in one pass, then takes the spread as the root of the mean
// square less the squared mean. Two drawn greys of 100 and 200 give a mean of 150 and a mean
// square of 25000, so a variance of 2500 and a spread of 50. The picture must not be empty, as its
// size is a divisor.
PictureMeasure measure(const std::vector<glm::u8vec4>& picture)
{
    double sum = 0.0;
    double squares = 0.0;
    size_t drawn = 0;
    for (const glm::u8vec4& pixel : picture) {
        // Background is left out of the brightness, or a flat silhouette on an empty picture would
        // seem to vary.
        if (pixel.a == 0) {
            continue;
        }
        const double brightness = 0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b;
        sum += brightness;
        squares += brightness * brightness;
        ++drawn;
    }
    PictureMeasure result;
    result.coverage = static_cast<double>(drawn) / static_cast<double>(picture.size());
    // With nothing drawn the spread stays 0 instead of dividing by zero.
    if (drawn > 0) {
        const double mean = sum / static_cast<double>(drawn);
        // For one even colour, rounding can push the difference just below zero, and its root
        // would not be a number.
        result.brightnessSpread = std::sqrt(std::max(0.0, squares / static_cast<double>(drawn) - mean * mean));
    }
    return result;
}

TEST_F(GeneratedAssetsGLTest, PreviewsShowEveryModelAndTheLevel)
{
    const std::filesystem::path previews(BRINE_PREVIEW_DIR);
    // Does nothing if the directory is already there, so the test can run again in the same build
    // tree.
    std::filesystem::create_directories(previews);
    StdoutCapture capture;
    ScenePreview preview(256, 256, true);

    for (const std::string& path : everyModel()) {
        preview.renderModel(path);
        const PictureMeasure picture = measure(preview.picture());
        // Named after the model's directory: assets/models/fish/fish.obj becomes fish.png. Two
        // models in one directory would write over each other's picture.
        const std::string name = std::filesystem::path(path).parent_path().filename().string();
        EXPECT_TRUE(preview.writePng((previews / (name + ".png")).string())) << name;
        // Of the 65536 pixels in the picture, at least 2622 must be drawn.
        EXPECT_GT(picture.coverage, 0.04) << name << ": the model fills a fair part of the picture";
        EXPECT_GT(picture.brightnessSpread, 8.0) << name << ": shaded and textured, not a flat silhouette";
    }

    preview.renderScene(ScenePreview::startView());
    const PictureMeasure scene = measure(preview.picture());
    EXPECT_TRUE(preview.writePng((previews / "scene.png").string()));
    // Exact equality is fine here: when every pixel is drawn, a number is divided by itself.
    EXPECT_EQ(scene.coverage, 1.0) << "from the fish's start the tank fills the view";
    EXPECT_GT(scene.brightnessSpread, 15.0);
    EXPECT_EQ(capture.text(), "");
}

} // namespace
