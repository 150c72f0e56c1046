/*
 * Loads small models written into a scratch directory and checks them against a live GL context:
 * the order and vertex data of the meshes, the images that become textures, and the uniforms and
 * pixels of a draw. The fixture first brings up the context, then builds one shader program. A
 * test then writes its model, makes a Model either from a path or from a ModelFile with a
 * ModelTextures, and reads the outcome from public members, GL queries and captured stdout. Object
 * lifetimes matter throughout, because several tests check when texture names are deleted.
 */
#include "render/Model.h"
#include "render/ModelFile.h"
#include "render/ModelTextures.h"

#include "support/CheckedGlTestContext.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"
#include "support/TestShader.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// There is no view or projection, so with an identity modelMatrix the model's coordinates are clip
// coordinates and a quad from -1 to 1 fills the viewport. The normal is passed on so that
// normalMatrix stays an active uniform that can be read back.
const char* const vertexSource = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoords;
uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
out vec2 uv;
out vec3 worldNormal;
void main() {
    uv = texCoords;
    worldNormal = normalMatrix * normal;
    gl_Position = modelMatrix * vec4(position, 1.0);
}
)";

// Shows the lightmap; everything else only keeps its uniform alive.
const char* const fragmentSource = R"(#version 430 core
in vec2 uv;
in vec3 worldNormal;
uniform vec3 materialCoefficients;
uniform float specularAlpha;
uniform sampler2D lightmap_texture;
uniform sampler2D texture_diffuse1;
out vec4 fragColor;
void main() {
    vec4 unused = vec4(worldNormal + materialCoefficients, specularAlpha) + texture(texture_diffuse1, uv);
    fragColor = texture(lightmap_texture, uv) + 1e-6 * unused;
}
)";

// A quad over the viewport; the file's v runs downwards because the importer flips it.
const char* const quadObj = R"(v -1 -1 0
v 1 -1 0
v 1 1 0
v -1 1 0
vt 0 1
vt 1 1
vt 1 0
vt 0 0
f 1/1 2/2 3/3 4/4
)";

// Three triangles in three groups, at x = 0, 2 and 4; the last has no texture coordinates.
const char* const groupsObj = R"(mtllib groups.mtl
v 0 0 0
v 1 0 0
v 0 1 0
v 2 0 0
v 3 0 0
v 2 1 0
v 4 0 0
v 5 0 0
v 4 1 0
vt 0 0
vt 1 0
vt 0 1
o first
usemtl full
f 1/1 2/2 3/3
g second
usemtl diffuseOnly
f 4/1 5/2 6/3
o third
usemtl sharedAsSpecular
f 7 8 9
)";

// Six map lines name only four different images. shared.png appears under map_Kd in two materials
// and under map_Ks in the third, which shows both that an image is loaded once and which type a
// reused image reports.
const char* const groupsMtl = R"(newmtl full
map_Kd shared.png
map_Ks shine.png
map_bump bumps.png
map_Ka glow.png
newmtl diffuseOnly
map_Kd shared.png
newmtl sharedAsSpecular
map_Ks shared.png
)";

// Meshes hang at three depths; the scene stores them in another order than the walk meets them.
std::string nestedCollada()
{
    std::ostringstream file;
    file << R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
<asset><up_axis>Y_UP</up_axis></asset>
<library_geometries>
)";
    // Each geometry gets ids of its own built from k, since the accessor, the vertices and the
    // scene nodes refer to one another by id. For k = 3 the corners are (6,0,0), (7,0,0) and
    // (6,1,0).
    for (int k = 0; k < 4; ++k) {
        // Triangle k starts at x = 2k.
        file << "<geometry id=\"g" << k << "\"><mesh>\n"
             << "<source id=\"g" << k << "-p\"><float_array id=\"g" << k << "-a\" count=\"9\">" << 2 * k << " 0 0 "
             << 2 * k + 1 << " 0 0 " << 2 * k << " 1 0</float_array>\n"
             << "<technique_common><accessor source=\"#g" << k << "-a\" count=\"3\" stride=\"3\">"
             << R"(<param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>)"
             << "</accessor></technique_common></source>\n"
             << "<vertices id=\"g" << k << "-v\"><input semantic=\"POSITION\" source=\"#g" << k << "-p\"/></vertices>\n"
             << "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#g" << k
             << "-v\" offset=\"0\"/><p>0 1 2</p></triangles>\n"
             << "</mesh></geometry>\n";
    }
    // The nesting tells the ways of walking apart: depth first meets g0, g1, g2, g3, while level
    // by level would meet g0, g3, g1, g2.
    file << R"(</library_geometries>
<library_visual_scenes><visual_scene id="scene">
  <node id="parent" name="parent"><instance_geometry url="#g0"/>
    <node id="child" name="child"><instance_geometry url="#g1"/>
      <node id="grandchild" name="grandchild"><instance_geometry url="#g2"/></node>
    </node>
  </node>
  <node id="uncle" name="uncle"><instance_geometry url="#g3"/></node>
</visual_scene></library_visual_scenes>
<scene><instance_visual_scene url="#scene"/></scene>
</COLLADA>
)";
    return file.str();
}

// A texture unit that differs from GL's initial 0 and from the 1 a draw with a lightmap sets, so
// finding it again proves that the draw left the sampler alone.
constexpr GLint untouched = 9;

// Identifies meshes by position, as the triangles of the test models start at different x. An
// empty mesh makes at(0) throw, which fails the test instead of reading past the end.
std::vector<float> firstXOfEachMesh(const Model& model)
{
    std::vector<float> xs;
    for (const Mesh& mesh : model.meshes) {
        xs.push_back(mesh.vertices.at(0).position.x);
    }
    return xs;
}

// The 18 bytes are 3 pixels by 2 rows by 3 channels, and have to match the 3, 2, 3 the callers
// pass to writePng.
std::vector<unsigned char> solidPng(unsigned char value)
{
    return std::vector<unsigned char>(3 * 2 * 3, value);
}

// Runs the test from another working directory and goes back afterwards.
class WorkingDirectory {
public:
    // The old directory is stored in the initializer list, before the body changes it; the current
    // path belongs to the whole process, so later tests would otherwise inherit the change.
    explicit WorkingDirectory(const std::filesystem::path& path) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    // A local of this type is destroyed when the test body ends, before the fixture's scratch
    // directory, so the process has left that directory by then.
    ~WorkingDirectory() { std::filesystem::current_path(previous); }
    // A copy would restore the directory a second time, at a moment of its own.
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};

// Adds to the GL context a directory for model files, a program with the uniforms a draw sets, and
// readers for those uniforms. Every test gets a new instance, so files and uniform values do not
// carry over.
class ModelGLTest : public CheckedGlTestContext {
protected:
    void SetUp() override
    {
        CheckedGlTestContext::SetUp();
        // A failed ASSERT in the base only returns from the base's SetUp, so the failure has to be
        // asked for here; building a shader without a context would hide the real cause.
        if (HasFatalFailure()) {
            return;
        }
        program.emplace(makeTestShader(scratch, vertexSource, fragmentSource));
    }

    // Must run before the model is loaded. All four images hold the same grey, so tests can tell
    // them apart by path and texture name but not by their pixels.
    void writeGroupsModel() const
    {
        scratch.write("groups/groups.obj", groupsObj);
        scratch.write("groups/groups.mtl", groupsMtl);
        for (const char* image : {"shared.png", "shine.png", "bumps.png", "glow.png"}) {
            scratch.writePng(std::string("groups/") + image, 3, 2, 3, solidPng(100));
        }
    }

    // Sets the uniforms a draw may leave alone to values no draw would choose.
    void presetUniforms() const
    {
        // glUniform calls write to the program in use, hence the activation before any value is
        // set.
        program->activate();
        program->setUniformVec3("materialCoefficients", {9.0f, 9.0f, 9.0f});
        program->setUniformFloat("specularAlpha", 32.0f);
        program->setUniformInt("lightmap_texture", untouched);
    }

    // GL writes as many floats as the uniform has, 9 for a mat3 and 16 for a mat4, straight into
    // the result. T must therefore be a float or a glm float type of the same size as the uniform;
    // a smaller one would be overrun. A uniform the shader does not use has location -1, which
    // raises a GL error and leaves the zeros.
    template <typename T>
    T uniform(const char* name) const
    {
        T value{};
        glGetUniformfv(program->id, glGetUniformLocation(program->id, name), reinterpret_cast<float*>(&value));
        return value;
    }

    // Samplers are integers, so they need the integer query. The -1 survives a failed query and
    // cannot be mistaken for a unit.
    GLint samplerUnit(const char* name) const
    {
        GLint unit = -1;
        glGetUniformiv(program->id, glGetUniformLocation(program->id, name), &unit);
        return unit;
    }

    ScratchDirectory scratch;
    // Optional so that the shader can wait until the base's SetUp has run; the tests dereference
    // it without checking.
    std::optional<Shader> program;
};

// ---- loading ----------------------------------------------------------------------------------------

TEST_F(ModelGLTest, MissingOrBrokenFileLeavesAModelWithoutMeshes)
{
    const std::string empty = scratch.write("empty.obj", "");
    // Covers a path that does not exist and a file that exists but holds nothing. The capture is
    // made inside the loop, so each case is compared with its own output only.
    for (const std::string& path : {(scratch.path() / "missing.obj").string(), empty}) {
        StdoutCapture capture;
        const Model model(path);
        const std::string text = capture.text();
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(text.rfind("ERROR::ASSIMP:: ", 0), 0u) << text;
        EXPECT_GT(text.size(), std::string("ERROR::ASSIMP:: \n").size()) << "the importer's reason follows";
        // The first line break must also be the last character, which rules out a second line and
        // a missing line end.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
        EXPECT_TRUE(model.meshes.empty());
        EXPECT_EQ(model.name, "Model");
    }
}

TEST_F(ModelGLTest, ModelWithoutMeshesStillSetsItsUniforms)
{
    StdoutCapture capture;
    Model model((scratch.path() / "missing.obj").string());
    presetUniforms();
    // A pure translation leaves the upper 3x3 part as the identity, so the normal matrix below can
    // be compared exactly.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), {0.5f, 0.0f, 0.0f});
    model.setModelMatrix(placement);
    model.draw(*program);
    EXPECT_EQ(uniform<glm::mat4>("modelMatrix"), placement);
    EXPECT_EQ(uniform<glm::mat3>("normalMatrix"), glm::mat3(1.0f));
    // The preset was 9 and this model never had coefficients assigned, so 0.5 is the model's
    // default, written by the draw even without a mesh.
    EXPECT_EQ(uniform<glm::vec3>("materialCoefficients"), glm::vec3(0.5f));
    EXPECT_EQ(uniform<float>("specularAlpha"), 0.5f);
    EXPECT_EQ(samplerUnit("lightmap_texture"), untouched) << "no lightmap, no sampler";
    // The fragment shader writes an alpha of about 1, so alpha 0 means that no fragment reached
    // this pixel.
    EXPECT_EQ(pixel(32, 32), glm::u8vec4(0, 0, 0, 0)) << "nothing is drawn";
}

TEST_F(ModelGLTest, MeshesFollowTheNodesDepthFirst)
{
    const Model nested(scratch.write("nested.dae", nestedCollada()));
    EXPECT_EQ(firstXOfEachMesh(nested), (std::vector<float>{0, 2, 4, 6})) << "parent, child, grandchild, uncle";

    writeGroupsModel();
    const Model groups((scratch.path() / "groups/groups.obj").string());
    EXPECT_EQ(firstXOfEachMesh(groups), (std::vector<float>{0, 2, 4})) << "objects and groups in file order";
}

TEST_F(ModelGLTest, MeshKeepsItsTrianglesForThePhysics)
{
    // The file has no normals and a single four-cornered face, so the triangles, normals and
    // tangents checked below all come from the import.
    const Model model(scratch.write("quad.obj", quadObj));
    ASSERT_EQ(model.meshes.size(), 1u);
    const Mesh& mesh = model.meshes[0];
    ASSERT_EQ(mesh.indices.size(), 6u) << "the quad is split into two triangles";
    // Whoever walks the triangles uses the indices to reach into the vertices, so each one has to
    // be in range.
    for (const unsigned int index : mesh.indices) {
        ASSERT_LT(index, mesh.vertices.size());
    }
    for (const MeshVertex& vertex : mesh.vertices) {
        // The corner (-1, -1) has vt 0 1 in the file; after the flip it is (0, 0), which is (-1 +
        // 1) * 0.5 for both parts. All values are 0 or 1, so exact comparison holds.
        EXPECT_EQ(vertex.texCoords, (glm::vec2(vertex.position) + 1.0f) * 0.5f) << "t = 0 at the bottom";
        EXPECT_TRUE(glm::all(glm::epsilonEqual(vertex.normal, glm::vec3(0, 0, 1), 1e-6f)));
        // u grows along +x, which makes that the tangent. The bitangent is only required to be
        // non-zero; its direction is left open.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(vertex.tangent, glm::vec3(1, 0, 0), 1e-6f)));
        EXPECT_NE(vertex.bitangent, glm::vec3(0.0f));
    }
}

TEST_F(ModelGLTest, MeshWithoutTextureCoordinatesHasZeroTangentSpace)
{
    writeGroupsModel();
    const Model model((scratch.path() / "groups/groups.obj").string());
    ASSERT_EQ(model.meshes.size(), 3u);
    // Mesh 2 is the group whose face lists positions only. Zeros are asserted because tangents
    // cannot be derived without texture coordinates, and unset memory would not compare equal
    // reliably.
    for (const MeshVertex& vertex : model.meshes[2].vertices) {
        EXPECT_EQ(vertex.texCoords, glm::vec2(0.0f));
        EXPECT_EQ(vertex.tangent, glm::vec3(0.0f));
        EXPECT_EQ(vertex.bitangent, glm::vec3(0.0f));
        EXPECT_NE(vertex.normal, glm::vec3(0.0f)) << "normals are generated all the same";
    }
    EXPECT_NE(model.meshes[0].vertices[0].tangent, glm::vec3(0.0f)) << "the textured mesh has tangents";
}

// ---- material textures ----------------------------------------------------------------------------

TEST_F(ModelGLTest, EachImageLoadsOncePerModelUnderItsFirstType)
{
    writeGroupsModel();
    StdoutCapture capture;
    const Model model((scratch.path() / "groups/groups.obj").string());
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(model.directory, (scratch.path() / "groups").string());
    ASSERT_EQ(model.loadedTextures.size(), 4u);
    // The order follows the first mesh, type by type: diffuse, specular, normal, height. The later
    // meshes add nothing, since shared.png is already in the list.
    const std::vector<std::string> loadOrder = {"shared.png", "shine.png", "bumps.png", "glow.png"};
    for (size_t i = 0; i < loadOrder.size(); ++i) {
        EXPECT_EQ(model.loadedTextures[i].path, loadOrder[i]);
        EXPECT_NE(model.loadedTextures[i].id, 0u);
    }

    ASSERT_EQ(model.meshes.size(), 3u);
    const std::vector<MeshTexture>& full = model.meshes[0].textures;
    ASSERT_EQ(full.size(), 4u);
    // Fixes how the material's keywords arrive: map_Kd as diffuse, map_Ks as specular, map_bump as
    // normal and map_Ka as height.
    const std::vector<std::string> types = {"texture_diffuse", "texture_specular", "texture_normal",
                                            "texture_height"};
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(full[i].type, types[i]);
        EXPECT_EQ(full[i].path, loadOrder[i]);
        EXPECT_EQ(full[i].id, model.loadedTextures[i].id);
    }
    const GLuint shared = model.loadedTextures[0].id;
    ASSERT_EQ(model.meshes[1].textures.size(), 1u);
    EXPECT_EQ(model.meshes[1].textures[0].id, shared);
    ASSERT_EQ(model.meshes[2].textures.size(), 1u);
    EXPECT_EQ(model.meshes[2].textures[0].id, shared);
    // This material names the image under map_Ks, yet the entry from the first mesh is reused
    // together with its type.
    EXPECT_EQ(model.meshes[2].textures[0].type, "texture_diffuse") << "a shared image keeps its first type";

    // The first model is still alive here, so GL cannot hand out its names again and different ids
    // really mean different textures.
    const Model second((scratch.path() / "groups/groups.obj").string());
    EXPECT_NE(second.loadedTextures[0].id, shared) << "the cache belongs to one model";
}

TEST_F(ModelGLTest, MissingMaterialImageIsNamedAloneAndOnce)
{
    // The added line brings in fish.mtl, the only material file written in this directory; the
    // mtllib line inside groupsObj names groups.mtl, which is not there.
    scratch.write("fish/fish.obj", std::string("mtllib fish.mtl\n") + groupsObj);
    scratch.write("fish/fish.mtl", "newmtl full\nmap_Kd scales.png\nnewmtl diffuseOnly\nmap_Kd scales.png\n");
    StdoutCapture capture;
    const Model model((scratch.path() / "fish/fish.obj").string());
    // Two materials ask for scales.png but one line is printed, and it gives the name as the
    // material has it, without the directory.
    EXPECT_EQ(capture.text(), "Texture failed to load at path: scales.png\n");
    EXPECT_EQ(model.meshes.size(), 3u) << "the model loads all the same";
}

TEST_F(ModelGLTest, BareFileNameFindsItsImagesInTheWorkingDirectory)
{
    scratch.write("plain.mtl", "newmtl skin\nmap_Kd skin.png\n");
    scratch.writePng("skin.png", 3, 2, 3, solidPng(100));
    scratch.write("plain.obj", std::string("mtllib plain.mtl\nusemtl skin\n") + quadObj);
    // Has to come before the load, because "plain.obj" has no directory part and is looked up in
    // the current one.
    const WorkingDirectory inScratch(scratch.path());
    StdoutCapture capture;
    const Model model("plain.obj");
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(model.directory, ".");
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0].textures.size(), 1u);
    // The level query works on the bound texture. A width of 3 is that of the written image, so
    // the pixels did arrive; a texture without an image would report 0.
    glBindTexture(GL_TEXTURE_2D, model.meshes[0].textures[0].id);
    GLint imageWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &imageWidth);
    EXPECT_EQ(imageWidth, 3);
}

TEST_F(ModelGLTest, ImagesDecodedAheadAreOnlyUploaded)
{
    writeGroupsModel();
    StdoutCapture capture;
    ModelFile file((scratch.path() / "groups/groups.obj").string());
    // Everything needed from the directory must be in memory after this call, as the directory is
    // removed before any texture is made.
    file.decodeImages();
    ASSERT_EQ(file.images.size(), 4u);
    // Gone from the disk: only the decoded pixels can still fill the textures.
    std::filesystem::remove_all(scratch.path() / "groups");
    // Declared before the model so that it is destroyed after it; the textures belong to this
    // object and the model only uses them.
    ModelTextures textures;
    const Model model(file, textures);
    EXPECT_EQ(capture.text(), "");
    ASSERT_EQ(model.loadedTextures.size(), 4u);
    for (const MeshTexture& texture : model.loadedTextures) {
        glBindTexture(GL_TEXTURE_2D, texture.id);
        GLint imageWidth = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &imageWidth);
        EXPECT_EQ(imageWidth, 3) << texture.path;
    }
}

// Copies the GL names in load order, so that two models can be compared entry by entry and the
// names can still be queried once their owner is gone.
std::vector<GLuint> textureNames(const Model& model)
{
    std::vector<GLuint> names;
    for (const MeshTexture& texture : model.loadedTextures) {
        names.push_back(texture.id);
    }
    return names;
}

// The nine mines share one file: its images become textures once, for all of them, and the decoded
// pixels go as soon as they are on the GL side. Imported without decoding ahead, the models share
// the textures all the same.
struct SharingCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool decodedAhead;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const SharingCase& sharing, std::ostream* stream)
{
    *stream << sharing.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ModelTexturesGLTest : public ModelGLTest, public ::testing::WithParamInterface<SharingCase> {};

TEST_P(ModelTexturesGLTest, ModelsOfOneFileShareItsTexturesUntilTheTexturesGo)
{
    writeGroupsModel();
    ModelFile file((scratch.path() / "groups/groups.obj").string());
    if (GetParam().decodedAhead) {
        file.decodeImages();
    }
    std::vector<GLuint> shared;
    {
        // The inner scope sets the moment of deletion. Locals go in reverse order, so both models
        // are destroyed before the textures they share.
        ModelTextures textures;
        const Model first(file, textures);
        // Asked before the second model is made, which therefore has no decoded pixels to draw on
        // and must take its textures from the shared set.
        EXPECT_TRUE(file.images.empty()) << "pixels still held on the CPU side";
        const Model second(file, textures);
        shared = textureNames(first);
        EXPECT_EQ(textureNames(second), shared);
        ASSERT_EQ(shared.size(), 4u);

        // A second set made from the same file while the first is alive: its names must all be
        // new, so sharing follows the ModelTextures object and not the file.
        ModelTextures others;
        const Model apart(file, others);
        for (const GLuint name : textureNames(apart)) {
            EXPECT_EQ(std::count(shared.begin(), shared.end(), name), 0) << "shared by another set of textures";
        }
        for (const GLuint name : shared) {
            EXPECT_TRUE(glIsTexture(name));
        }
    }
    // No texture is created between the end of the scope and this check, so a name that still
    // counts as a texture was not deleted rather than used again.
    for (const GLuint name : shared) {
        EXPECT_FALSE(glIsTexture(name)) << "deleted with their textures";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ModelTexturesGLTest,
                         ::testing::Values(SharingCase{"DecodedAhead", true}, SharingCase{"ReadFromTheDisk", false}),
                         [](const ::testing::TestParamInfo<SharingCase>& info) { return info.param.name; });

TEST_F(ModelGLTest, AModelOfItsOwnFileTakesItsTexturesWithIt)
{
    writeGroupsModel();
    std::vector<GLuint> own;
    {
        // Made from a path, with no ModelTextures passed in, so no owner outside the model keeps
        // the textures alive after the scope.
        const Model model((scratch.path() / "groups/groups.obj").string());
        own = textureNames(model);
        ASSERT_EQ(own.size(), 4u);
        EXPECT_TRUE(glIsTexture(own[0]));
    }
    for (const GLuint name : own) {
        EXPECT_FALSE(glIsTexture(name));
    }
}

TEST_F(ModelGLTest, MissingImageDecodedAheadIsNamedWhenTheModelIsMade)
{
    scratch.write("fish/fish.obj", std::string("mtllib fish.mtl\n") + groupsObj);
    scratch.write("fish/fish.mtl", "newmtl full\nmap_Kd scales.png\nnewmtl diffuseOnly\nmap_Kd scales.png\n");
    // Started before the file is read, so it would also catch a line printed while decoding. Its
    // text keeps growing, and each check below compares all output so far.
    StdoutCapture capture;
    ModelFile file((scratch.path() / "fish/fish.obj").string());
    file.decodeImages();
    EXPECT_EQ(capture.text(), "") << "decoding ahead says nothing";
    ModelTextures textures;
    const Model first(file, textures);
    const Model second(file, textures);
    EXPECT_EQ(capture.text(), "Texture failed to load at path: scales.png\n"
                              "Texture failed to load at path: scales.png\n")
        << "once for each model that is made";
    // Put in place after the first models: the next model has it.
    scratch.writePng("fish/scales.png", 3, 2, 3, solidPng(100));
    // Uses the same file and textures as the two models that failed, so neither object may
    // remember the image as missing for good.
    const Model third(file, textures);
    // Still the length of two lines, so the third model printed nothing.
    EXPECT_EQ(capture.text().size(), 2 * std::string("Texture failed to load at path: scales.png\n").size());
    glBindTexture(GL_TEXTURE_2D, third.loadedTextures.at(0).id);
    GLint imageWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &imageWidth);
    EXPECT_EQ(imageWidth, 3);
}

// ---- drawing ----------------------------------------------------------------------------------------

TEST_F(ModelGLTest, DrawSetsTheModelUniformsAndShowsTheLightmap)
{
    // Six different texels, in rows of three, so a flipped image, swapped channels or shifted rows
    // would change at least one comparison.
    const std::vector<unsigned char> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 200, 100, 50, 255, 255, 255};
    Model model(scratch.write("quad.obj", quadObj));
    model.materialCoefficients = {0.2f, 0.3f, 0.4f};
    model.lightmap = std::make_unique<Texture>(scratch.writePng("lightmap.png", 3, 2, 3, rgb));
    model.hasLightmap = true;
    const glm::mat4 rotation = glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), {0, 0, 1});
    const glm::mat4 placement = rotation * glm::scale(glm::mat4(1.0f), {4.0f, 4.0f, 2.0f});
    model.setModelMatrix(placement);
    // Runs before the draw, so the values found afterwards can only come from the draw.
    presetUniforms();
    model.draw(*program);

    EXPECT_EQ(uniform<glm::mat4>("modelMatrix"), placement);
    // Normals need the inverse transpose, which for a rotation times a scale is the rotation times
    // the inverse scale: 4, 4, 2 becomes 0.25, 0.25, 0.5. The uneven scale matters, since using
    // the model matrix itself would bend the normals.
    const glm::mat3 expectedNormal = glm::mat3(rotation) * glm::mat3(glm::scale(glm::mat4(1.0f), {0.25f, 0.25f, 0.5f}));
    const glm::mat3 normalMatrix = uniform<glm::mat3>("normalMatrix");
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(glm::all(glm::epsilonEqual(normalMatrix[column], expectedNormal[column], 1e-6f)));
    }
    EXPECT_EQ(uniform<glm::vec3>("materialCoefficients"), glm::vec3(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(uniform<float>("specularAlpha"), 0.5f) << "the same for every model, whatever was set before";
    EXPECT_EQ(samplerUnit("lightmap_texture"), 1);
    // The binding query answers for the active unit only, so unit 1 is selected first.
    glActiveTexture(GL_TEXTURE1);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), model.lightmap->id);
    // Starts at -1 so that the expected 0, no vertex array left bound, has to come from the query.
    GLint vertexArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    EXPECT_EQ(vertexArray, 0);

    // One texel per pixel, unrotated: the lightmap's first row along the bottom.
    model.resetModelMatrix();
    // With 3 by 2 pixels each pixel centre falls on a texel centre: the first pixel samples at u =
    // 1/6, the middle of the first of three texels. Neighbouring texels therefore do not mix.
    glViewport(0, 0, 3, 2);
    model.draw(*program);
    std::vector<glm::u8vec4> drawn(6);
    glReadPixels(0, 0, 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
    for (size_t texel = 0; texel < 6; ++texel) {
        // Texel 4 is the middle of the second row and reads bytes 12 to 14, which are 200, 100,
        // 50. The image has no alpha, so it samples as 1, and the shader's 1e-6 term is lost in
        // rounding to bytes.
        EXPECT_EQ(drawn[texel], glm::u8vec4(rgb[3 * texel], rgb[3 * texel + 1], rgb[3 * texel + 2], 255))
            << "texel " << texel;
    }
}

TEST_F(ModelGLTest, MissingLightmapIsReportedAndTheModelStillDraws)
{
    Model model(scratch.write("quad.obj", quadObj));
    StdoutCapture capture;
    model.lightmap = std::make_unique<Texture>((scratch.path() / "lightmaps/missing.jpg").string());
    // Set although the image is missing, so the draw takes the path with a lightmap.
    model.hasLightmap = true;
    model.draw(*program);
    EXPECT_EQ(capture.text(), "Loading texture failed!\n");
    // Alpha 255 separates a black quad from a pixel that was never drawn, which would be 0 in all
    // four channels.
    EXPECT_EQ(pixel(32, 32), glm::u8vec4(0, 0, 0, 255)) << "drawn, with a black lightmap";
}

} // namespace
