/*
 * Writes small images into a scratch directory, loads them through Texture or
 * createTextureFromFile, and checks both the state GL reports and the pixels a drawing shows. The
 * fixture compiles a shader that copies the texture to the screen, and drawTexels uses it to read
 * the image back one texel per pixel. Since the same sample table fills the files and supplies the
 * expected colours, flipped rows, skewed rows or swapped channels show up as wrong texels. The
 * state queries act on the currently bound texture, so each test binds the one it means before
 * asking.
 */
#include "render/Geometry.h"
#include "render/Texture.h"

#include "support/CheckedGlTestContext.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"
#include "support/TestShader.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Shows the texture on unit 0 across the viewport, t = 0 at the bottom.
const char* const vertexSource = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;
out vec2 texCoords;
void main() {
    texCoords = uv;
    gl_Position = vec4(position, 1.0);
}
)";

// A sampler uniform starts out as 0, which selects texture unit 0, the unit drawTexels binds to.
const char* const fragmentSource = R"(#version 430 core
in vec2 texCoords;
uniform sampler2D image;
out vec4 fragColor;
void main() {
    fragColor = texture(image, texCoords);
}
)";

constexpr int imageWidth = 3;  // odd, so RGB rows are 9 bytes: any 4-byte row padding shows
// Two rows are the least that reveal a flip or a skew. With GL's default alignment of four, the
// second RGB row would be read from byte 12 instead of byte 9, one texel too far.
constexpr int imageHeight = 2;

// Six distinct texels, first row first; channel c of texel i is sample(i, c).
unsigned char sample(int texel, int channel)
{
    // Texel runs from 0 to 5 and channel from 0 to 3, without a check. The fifth texel has colour
    // but zero alpha, so its colour survives only if neither loading nor drawing multiplies by
    // alpha.
    static const unsigned char values[6][4] = {{255, 0, 0, 255},    {0, 255, 0, 128}, {0, 0, 255, 64},
                                               {10, 20, 30, 255},   {200, 100, 50, 0}, {255, 255, 255, 32}};
    return values[texel][channel];
}

// Channels are interleaved and rows tightly packed: one channel gives 6 bytes, three give 18. With
// two channels, the red and green samples serve as grey and alpha.
std::vector<unsigned char> imageBytes(int channels)
{
    std::vector<unsigned char> bytes;
    for (int texel = 0; texel < imageWidth * imageHeight; ++texel) {
        for (int channel = 0; channel < channels; ++channel) {
            bytes.push_back(sample(texel, channel));
        }
    }
    return bytes;
}

// Answers for the texture bound to GL_TEXTURE_2D on the active unit. The -1 remains if GL rejects
// the query, and no test expects that value.
GLint parameter(GLenum name)
{
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// A level that holds no image reports a width of 0, which the tests use to show that mipmaps or an
// upload are absent.
GLint levelParameter(GLint level, GLenum name)
{
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

class TextureGLTest : public CheckedGlTestContext {
protected:
    void SetUp() override
    {
        CheckedGlTestContext::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the shader would be compiled with no usable context.
        if (HasFatalFailure()) {
            return;
        }
        program.emplace(makeTestShader(scratch, vertexSource, fragmentSource));
    }

    std::string writeImage(int channels) const
    {
        // The name follows from the channel count, as in image3.png, and tests that pass file name
        // and directory separately rebuild it.
        return scratch.writePng("image" + std::to_string(channels) + ".png", imageWidth, imageHeight, channels,
                                imageBytes(channels));
    }

    // Draws `texture` one texel per pixel into the bottom-left corner and reads those pixels back,
    // rows bottom to top.
    std::vector<glm::u8vec4> drawTexels(GLuint texture)
    {
        // The shader passes positions through unchanged, so a plane two units wide and high spans
        // clip space from -1 to 1 and fills the viewport.
        const GeometryData quad = Geometry::makePlane(2.0f, 2.0f, {0, 0, 1});
        Geometry surface({0, 0, 0}, &quad, nullptr);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // With the viewport as large as the image, each pixel centre falls on a texel centre: the
        // first is at s = 0.5 / 3, the middle of texel 0. Linear filtering then returns the stored
        // value without mixing in neighbours.
        glViewport(0, 0, imageWidth, imageHeight);
        surface.draw(*program);
        // Puts the full viewport back, so later drawing is not confined to the corner.
        glViewport(0, 0, width, height);
        std::vector<glm::u8vec4> texels(imageWidth * imageHeight);
        // Rows of three RGBA pixels take 12 bytes, a multiple of four, so the default pack
        // alignment adds no padding.
        glReadPixels(0, 0, imageWidth, imageHeight, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }

    ScratchDirectory scratch;
    // Optional because a shader can be built only once the context exists, which is in SetUp and
    // not when the fixture is constructed.
    std::optional<Shader> program;
};

// ---- Texture --------------------------------------------------------------------------------------

TEST_F(TextureGLTest, LoadsWithLinearRepeatSamplingAndKeepsTheRowCount)
{
    const std::string path = writeImage(4);
    const Texture plain(path);
    EXPECT_EQ(plain.numberOfRows, 1);
    const Texture atlas(path, 4);
    // The row count is stored as given and does not divide the image: width and height remain
    // those of the whole file.
    EXPECT_EQ(atlas.numberOfRows, 4);
    EXPECT_EQ(atlas.width, imageWidth);
    EXPECT_EQ(atlas.height, imageHeight);
    EXPECT_EQ(atlas.channelCount, 4);
    // Loading one path twice gives two texture objects; they are not shared.
    EXPECT_NE(atlas.id, plain.id);
    glBindTexture(GL_TEXTURE_2D, atlas.id);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 0) << "linear minification samples level 0 alone: no mipmaps";
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // GL starts with an alignment of 4, so a 1 here comes from loading, and the setting stays in
    // force afterwards.
    EXPECT_EQ(alignment, 1);
}

struct UploadCase {
    int channels;
    GLenum format;  // sized internal format of the upload
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter, which
// would otherwise be printed as raw bytes.
void PrintTo(const UploadCase& upload, std::ostream* out)
{
    *out << upload.channels << " channels";
}

class TextureUploadGLTest : public TextureGLTest, public ::testing::WithParamInterface<UploadCase> {};

// The first file row lands at t = 0, the bottom row of the drawing, and odd-width rows do not skew.
TEST_P(TextureUploadGLTest, ShowsTheFileRowsUnflippedAndUnskewed)
{
    const int channels = GetParam().channels;
    StdoutCapture capture;
    const Texture texture(writeImage(channels));
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(texture.channelCount, channels);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), static_cast<GLint>(GetParam().format));
    // The pixels come back bottom row first and the first file row is drawn at the bottom, so both
    // run in the same order: texel 3, which starts the second file row, is pixel (0, 1).
    const std::vector<glm::u8vec4> texels = drawTexels(texture.id);
    for (int texel = 0; texel < imageWidth * imageHeight; ++texel) {
        // A three-channel image stores no alpha, and sampling it yields full opacity.
        const glm::u8vec4 expected(sample(texel, 0), sample(texel, 1), sample(texel, 2),
                                   channels == 4 ? sample(texel, 3) : 255);
        EXPECT_EQ(texels[texel], expected) << "texel " << texel;
    }
}

INSTANTIATE_TEST_SUITE_P(ColourImages, TextureUploadGLTest,
                         ::testing::Values(UploadCase{3, GL_RGB8}, UploadCase{4, GL_RGBA8}));

TEST_F(TextureGLTest, JpegLightmapLoadsAsRgb)
{
    const std::vector<unsigned char> pixels(16 * 16 * 3, 180);
    const Texture texture(scratch.writeJpeg("lightmap.jpg", 16, 16, 3, pixels));
    EXPECT_EQ(texture.channelCount, 3);
    EXPECT_EQ(texture.width, 16);
    // The image is larger than the three by two viewport, so texels are skipped here; that does no
    // harm because the image has one uniform colour.
    const glm::u8vec4 texel = drawTexels(texture.id)[0];
    // JPEG compression is lossy, so the colour may be off by two steps, while the alpha is not
    // stored and has to be exact.
    EXPECT_NEAR(texel.r, 180, 2);
    EXPECT_NEAR(texel.g, 180, 2);
    EXPECT_EQ(texel.a, 255);
}

TEST_F(TextureGLTest, GreyImagesAreDecodedButNotUploaded)
{
    // One and two channels get an id and the decoded size, but level 0 stays empty and nothing is
    // printed, so the caller can tell only from channelCount or from GL.
    for (const int channels : {1, 2}) {
        StdoutCapture capture;
        const Texture texture(writeImage(channels));
        EXPECT_EQ(capture.text(), "") << channels << " channels";
        EXPECT_EQ(texture.channelCount, channels);
        EXPECT_EQ(texture.width, imageWidth);
        EXPECT_NE(texture.id, 0u);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 0) << channels << " channels";
    }
}

TEST_F(TextureGLTest, MissingOrUndecodableFileLeavesAnEmptyTexture)
{
    const std::string notAnImage = scratch.write("notes.png", "this is no image");
    // Two ways to fail with one outcome: a file that does not exist, and one whose name says PNG
    // but whose content cannot be decoded.
    for (const std::string& path : {(scratch.path() / "missing.jpg").string(), notAnImage}) {
        StdoutCapture capture;
        const Texture texture(path);
        EXPECT_EQ(capture.text(), "Loading texture failed!\n") << path;
        // The texture object exists even though loading failed, so a non-zero id is no proof of an
        // image.
        EXPECT_NE(texture.id, 0u);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR) << "sampling is set up before loading";
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 0);
        EXPECT_EQ(drawTexels(texture.id)[0], glm::u8vec4(0, 0, 0, 255)) << "an incomplete texture samples black";
    }
}

// ---- createTextureFromFile ------------------------------------------------------------------------

struct MaterialImageCase {
    int channels;
    GLenum format;  // sized internal format of the upload
};

void PrintTo(const MaterialImageCase& image, std::ostream* out)
{
    *out << image.channels << " channels";
}

class MaterialImageGLTest : public TextureGLTest, public ::testing::WithParamInterface<MaterialImageCase> {};

// Runs in a fresh context, before any Texture set the unpack alignment.
TEST_P(MaterialImageGLTest, UploadsEveryChannelCountWithMipmaps)
{
    const MaterialImageCase image = GetParam();
    // The fresh context still has the default alignment of 4. Rows here take 3, 6, 9 or 12 bytes,
    // so every count but four channels would come out skewed if the function relied on that
    // default.
    writeImage(image.channels);
    StdoutCapture capture;
    const GLuint texture = createTextureFromFile("image" + std::to_string(image.channels) + ".png",
                                                 scratch.path().string());
    EXPECT_EQ(capture.text(), "");
    ASSERT_NE(texture, 0u);
    glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), static_cast<GLint>(image.format));
    // Each level halves the size and rounds down, so a width of 3 becomes 1.
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 1) << "mipmaps are built";
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    // The filter blends between mipmap levels, but drawTexels draws at the image's own size, so
    // level 0 supplies the values compared below.
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    const std::vector<glm::u8vec4> texels = drawTexels(texture);
    for (int texel = 0; texel < imageWidth * imageHeight; ++texel) {
        glm::u8vec4 expected;
        // Channels a format lacks read as 0, and alpha as 1, so a single channel shows as red. Two
        // channels would show as red and green by the same rule; grey with alpha requires the
        // texture to remap its channels.
        switch (image.channels) {
        case 1: expected = {sample(texel, 0), 0, 0, 255}; break;
        // Grey and alpha read as a grey colour with its alpha.
        case 2: expected = {sample(texel, 0), sample(texel, 0), sample(texel, 0), sample(texel, 1)}; break;
        case 3: expected = {sample(texel, 0), sample(texel, 1), sample(texel, 2), 255}; break;
        default: expected = {sample(texel, 0), sample(texel, 1), sample(texel, 2), sample(texel, 3)}; break;
        }
        EXPECT_EQ(texels[texel], expected) << "texel " << texel;
    }
}

INSTANTIATE_TEST_SUITE_P(ChannelCounts, MaterialImageGLTest,
                         ::testing::Values(MaterialImageCase{1, GL_R8}, MaterialImageCase{2, GL_RG8},
                                           MaterialImageCase{3, GL_RGB8}, MaterialImageCase{4, GL_RGBA8}));

TEST_F(TextureGLTest, MaterialImageMipmapsHoldTheMeansOfTheLevelAbove)
{
    // Four by two, one channel shown: the left pair of columns dark, the right light.
    const std::vector<unsigned char> rgb = {0, 0, 0, 20, 20, 20, 200, 200, 200, 255, 255, 255,
                                            0, 0, 0, 20, 20, 20, 200, 200, 200, 255, 255, 255};
    scratch.writePng("steps.png", 4, 2, 3, rgb);
    const GLuint texture = createTextureFromFile("steps.png", scratch.path().string());
    glBindTexture(GL_TEXTURE_2D, texture);
    // The levels are 4 x 2, 2 x 1 and 1 x 1, so two reductions reach the last one.
    ASSERT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 2);
    ASSERT_EQ(levelParameter(2, GL_TEXTURE_WIDTH), 1);
    // Makes GL write rows without padding, to match buffers of exactly 6 and 3 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> half(2 * 3);
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGB, GL_UNSIGNED_BYTE, half.data());
    // Both rows are equal, so only neighbouring columns matter: (0 + 20) / 2 = 10 and (200 + 255)
    // / 2 = 227.5, stored as 228.
    EXPECT_EQ(half, (std::vector<unsigned char>{10, 10, 10, 228, 228, 228}));
    std::vector<unsigned char> last(3);
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGB, GL_UNSIGNED_BYTE, last.data());
    // The mean of the two texels above it: (10 + 228) / 2 = 119.
    EXPECT_EQ(last, (std::vector<unsigned char>{119, 119, 119}));
}

TEST_F(TextureGLTest, MaterialImageIsLookedForInsideTheDirectory)
{
    scratch.writePng("models/fish/skin.png", imageWidth, imageHeight, 3, imageBytes(3));
    StdoutCapture capture;
    // The directory is passed without a trailing separator, so the function has to put one between
    // it and the file name.
    const GLuint texture = createTextureFromFile("skin.png", (scratch.path() / "models/fish").string());
    EXPECT_EQ(capture.text(), "");
    glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), imageWidth);
}

TEST_F(TextureGLTest, MissingMaterialImageIsNamedWithoutItsDirectory)
{
    StdoutCapture capture;
    const GLuint texture = createTextureFromFile("skin.png", (scratch.path() / "models/fish").string());
    EXPECT_EQ(capture.text(), "Texture failed to load at path: skin.png\n");
    // A failed load still returns a texture id, so a caller cannot detect it by comparing with 0;
    // the printed line is the sign.
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(drawTexels(texture)[0], glm::u8vec4(0, 0, 0, 255)) << "a texture without image samples black";
}

} // namespace
