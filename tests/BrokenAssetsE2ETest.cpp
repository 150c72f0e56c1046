#include "support/GameRun.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

// The real game on a damaged copy of its assets or with a settings file a player wrote badly. Every
// case either plays on (a hundred frames, then Escape ends it with exit code 0) or, where the window
// cannot be had, ends with its "ERROR: " line and exit code 1. Either way it prints exactly the
// messages its loaders promise and nothing that looks like another failure.

namespace {

using namespace std::chrono_literals;

// A small window keeps software rendering quick enough for a hundred frames per case.
const std::string smallWindow = "[window]\nwidth=240\nheight=180\n";
constexpr int framesToPlay = 100;

enum class Damage { Remove, Replace, Truncate, Prepend };

struct AssetChange {
    std::string path;     // relative to the working directory
    Damage damage;
    std::string bytes{};  // the replacement for Damage::Replace, the new first lines for Damage::Prepend
};

struct ExpectedLine {
    std::string start;    // the line starts with this
    int count;            // exactly this many such lines
};

enum class Outcome { Plays, FailsStartup };

struct BrokenAssetCase {
    std::string name;
    std::vector<AssetChange> changes;
    std::vector<ExpectedLine> expected;
    Outcome outcome = Outcome::Plays;
    bool glErrorsExpected = false;  // drawing with a program that did not link is a GL error each frame
    std::string settings = smallWindow;
};

// Test names carry the case; gtest would otherwise print the whole record as bytes.
void PrintTo(const BrokenAssetCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

std::string randomBytes(size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(generator));
    }
    return bytes;
}

std::string projectFile(const std::string& relativePath)
{
    return readFile(std::string(BRINE_SOURCE_DIR) + "/" + relativePath);
}

const std::string notGlsl = "#version 430 core\nvoid main() { this is not a shader; }\n";

const std::string fileNotRead = "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ";
const std::string linkError = "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM";
const std::string vertexError = "ERROR::SHADER_COMPILATION_ERROR of type: VERTEX";
const std::string fragmentError = "ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT";
const std::string assimpError = "ERROR::ASSIMP:: ";
const std::string lightmapFailed = "Loading texture failed!";
const std::string guiImageFailed = "Failed to load texture";

// A source file missing: read failure, then the program cannot link. Whether the empty source
// already fails to compile is the driver's choice, so compile errors are tolerated, not counted.
BrokenAssetCase missingShader(const std::string& name, const std::string& file, int programs = 1)
{
    return {name, {{file, Damage::Remove}}, {{fileNotRead, programs}, {linkError, programs}}, Outcome::Plays, true};
}

BrokenAssetCase brokenShader(const std::string& name, const std::string& file, const std::string& kindError,
                             int programs = 1)
{
    return {name,
            {{file, Damage::Replace, notGlsl}},
            {{kindError, programs}, {linkError, programs}},
            Outcome::Plays,
            true};
}

BrokenAssetCase absurdSettings(const std::string& name, const std::string& settings,
                               Outcome outcome = Outcome::Plays, std::vector<ExpectedLine> expected = {})
{
    return {name, {}, std::move(expected), outcome, false, settings};
}

std::vector<BrokenAssetCase> brokenAssetCases()
{
    const std::string shader = "assets/shader/";
    const std::string models = "assets/models/";
    const std::string gui = "assets/textures/gui/";
    const std::string sounds = "assets/sounds/";
    const std::string soundFailed = "ERROR: Failed to load sound 'assets/sounds/";
    const std::vector<ExpectedLine> refusedWindow = {{"ERROR: Failed to create window", 1}};
    const std::vector<ExpectedLine> invalidSize = {{"GLFW error 65540: ", 1},
                                                   {"ERROR: Failed to create window", 1}};
    return {
        // Each program of the game, once without a source file and once with one that does not compile.
        missingShader("TextureVertexMissing", shader + "texture.vert"),
        brokenShader("TextureFragmentBroken", shader + "texture.frag", fragmentError, 2),  // shared with the fish
        missingShader("ProceduralFragmentMissing", shader + "procedural.frag"),
        brokenShader("ProceduralVertexBroken", shader + "procedural.vert", vertexError),
        missingShader("FishVertexMissing", shader + "fish.vert", 2),  // shared with the ghost
        brokenShader("FishVertexBroken", shader + "fish.vert", vertexError, 2),
        missingShader("GhostFragmentMissing", shader + "ghost.frag"),
        brokenShader("GhostFragmentBroken", shader + "ghost.frag", fragmentError),
        missingShader("CollisionVertexMissing", shader + "collision.vert"),
        brokenShader("CollisionFragmentBroken", shader + "collision.frag", fragmentError),
        missingShader("LightmapFragmentMissing", shader + "lightmap.frag"),
        brokenShader("LightmapVertexBroken", shader + "lightmap.vert", vertexError),
        missingShader("BloomThresholdVertexMissing", shader + "bloom/lightThreshold.vert"),
        brokenShader("BloomThresholdFragmentBroken", shader + "bloom/lightThreshold.frag", fragmentError),
        missingShader("BloomBlurFragmentMissing", shader + "bloom/blur.frag"),
        brokenShader("BloomBlurVertexBroken", shader + "bloom/blur.vert", vertexError),
        missingShader("BloomCompositeVertexMissing", shader + "bloom/bloom.vert"),
        brokenShader("BloomCompositeFragmentBroken", shader + "bloom/bloom.frag", fragmentError),
        missingShader("ParticleFragmentMissing", shader + "particle_system/particleSystem.frag"),
        brokenShader("ParticleVertexBroken", shader + "particle_system/particleSystem.vert", vertexError),
        missingShader("TextVertexMissing", shader + "textVertex.vert"),
        brokenShader("TextFragmentBroken", shader + "textFragment.frag", fragmentError),
        missingShader("GuiFragmentMissing", shader + "gui.frag"),
        brokenShader("GuiVertexBroken", shader + "gui.vert", vertexError),

        // Models: the fish, scenery with and without a body, the mines, the stones that fall.
        {"FishModelMissing", {{models + "fish/fish.obj", Damage::Remove}}, {{assimpError, 1}}},
        {"CastleModelMissing", {{models + "castle/castle.obj", Damage::Remove}}, {{assimpError, 1}}},
        {"TankModelTruncated", {{models + "fishtank/fishtank.obj", Damage::Truncate}}, {}},
        {"StarfishModelTruncated", {{models + "starfish/starfish.obj", Damage::Truncate}}, {}},
        {"SeaMineModelRandomBytes",
         {{models + "seaMine/seaMine.obj", Damage::Replace, randomBytes(20000, 1)}},
         {{assimpError, 9}}},
        // Assimp takes these bytes for an OBJ without a single mesh and reports nothing: the four
        // large stones have nothing to draw and nothing to collide with.
        {"StoneModelRandomBytes",
         {{models + "smallstoneL/smallstone.obj", Damage::Replace, randomBytes(20000, 2)}},
         {}},
        // A texture line before the library's first material belongs to no material: it is ignored
        // and the chest keeps its own texture (Assimp alone would crash on it).
        {"ChestMaterialTextureBeforeFirstMaterial",
         {{models + "chest/chest.mtl", Damage::Prepend, "map_Kd nothing.png\n"}},
         {}},

        // Images named by the models' materials, the lightmaps, the particle atlases and the HUD.
        {"FishTextureMissing",
         {{models + "fish/fish.jpg", Damage::Remove}},
         {{"Texture failed to load at path: fish.jpg", 1}}},
        {"LampTextureNotAnImage",
         {{models + "lightcube/lightcube.png", Damage::Replace, randomBytes(3000, 3)}},
         {{"Texture failed to load at path: lightcube.png", 1}}},
        {"CastleLightmapMissing", {{models + "lightmaps/castleLightmap.jpg", Damage::Remove}}, {{lightmapFailed, 1}}},
        {"TankLightmapNotAnImage",
         {{models + "lightmaps/fishtankcombined.jpg", Damage::Replace, randomBytes(5000, 4)}},
         {{lightmapFailed, 1}}},
        {"FireAtlasMissing", {{"assets/textures/particles/fireAtlas.png", Damage::Remove}}, {{lightmapFailed, 1}}},
        {"StarAtlasNotAnImage",
         {{"assets/textures/particles/star.png", Damage::Replace, "not a picture"}},
         {{lightmapFailed, 1}}},
        {"HealthBarMissing", {{gui + "healthbar_green.png", Damage::Remove}}, {{guiImageFailed, 1}}},
        {"StarfishIconNotAnImage",
         {{gui + "starfish2_min.png", Damage::Replace, randomBytes(2000, 5)}},
         {{guiImageFailed, 5}}},  // loaded once per icon

        // The font: every glyph fails, every string draws as nothing.
        {"FontMissing",
         {{"assets/fonts/arial.ttf", Damage::Remove}},
         {{"ERROR::FREETYPE: Failed to load font", 1},
          {"ERROR::FREETYTPE: Failed to load Glyph", 1},
          {"FREETYPE: Failed to load Glyph", 128}}},

        // Sounds: each broken file is named once and stays silent; what is left of a cut one plays.
        {"ExplosionSoundMissing", {{sounds + "explosion.wav", Damage::Remove}},
         {{soundFailed + "explosion.wav': No such file", 1}}},
        {"ChimeSoundEmpty", {{sounds + "chime.wav", Damage::Replace, ""}}, {{soundFailed + "chime.wav': ", 1}}},
        {"AmbienceSoundRandomBytes", {{sounds + "ambience.wav", Damage::Replace, randomBytes(5000, 11)}},
         {{soundFailed + "ambience.wav': ", 1}}},
        {"SwimSoundTruncated", {{sounds + "swim.wav", Damage::Truncate}}, {}},
        {"WinSoundIsADirectory", {{sounds + "win.wav", Damage::Remove}, {sounds + "win.wav/x", Damage::Replace, "x"}},
         {{soundFailed + "win.wav': Not a regular file", 1}}},

        // Settings: bytes that are no INI at all before the lines that pick the size, then values that
        // make no sense. Values are not checked; a window that cannot be had ends the start-up.
        absurdSettings("SettingsGarbage", randomBytes(3000, 6) + "\n" + smallWindow),
        absurdSettings("FieldOfViewZero", smallWindow + "[camera]\nfov=0\n"),
        absurdSettings("FieldOfViewStraightAngle", smallWindow + "[camera]\nfov=180\n"),
        absurdSettings("FarBelowNear", smallWindow + "[camera]\nnear=100\nfar=0.5\n"),
        absurdSettings("NearZeroFarNegative", smallWindow + "[camera]\nnear=0\nfar=-10\n"),
        absurdSettings("ShadingOutOfRange", smallWindow + "[shader]\nbrightness=-3\ncel_levels=0\n"),
        absurdSettings("RefreshRateNegative", smallWindow + "refresh_rate=-60\n"),
        absurdSettings("AudioLevelsOutOfRange", smallWindow + "[audio]\nvolume=11\nambience=half\n", Outcome::Plays,
                       {{"ERROR: Bad value '11' for [audio] volume. Using 0.8 instead.", 1},
                        {"ERROR: Bad value 'half' for [audio] ambience. Using 0.5 instead.", 1}}),
        absurdSettings("KeysAndDeadZoneOutOfReason",
                       smallWindow + "[keys]\nforward = ESCAPE\nback = W\nmute = SHIFT\n[gamepad]\ndead_zone = 2\n",
                       Outcome::Plays,
                       {{"ERROR: [keys] forward = ESCAPE: Escape always quits. Using W instead.", 1},
                        {"ERROR: [keys] back = W: already the key of forward. Using S instead.", 1},
                        {"ERROR: [keys] mute = SHIFT: no such key. Using M instead.", 1},
                        {"ERROR: Bad value '2' for [gamepad] dead_zone. Using 0.2 instead.", 1}}),
        absurdSettings("WiderThanTheScreen", "[window]\nwidth=2400\nheight=120\n"),
        absurdSettings("WidthZero", "[window]\nwidth=0\nheight=180\n", Outcome::FailsStartup, invalidSize),
        absurdSettings("HeightNegative", "[window]\nwidth=240\nheight=-180\n", Outcome::FailsStartup, refusedWindow),
        absurdSettings("SizeHuge", "[window]\nwidth=100000\nheight=100000\n", Outcome::FailsStartup, refusedWindow),
        absurdSettings("WidthBeyondTheDriver", "[window]\nwidth=20000\nheight=180\n", Outcome::FailsStartup,
                       refusedWindow),
    };
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool startsWith(const std::string& line, const std::string& start)
{
    return line.rfind(start, 0) == 0;
}

bool looksLikeAFailure(const std::string& line)
{
    for (const char* sign : {"ERROR", "rror", "ailed", "FREETYPE", "Sanitizer", "runtime error"}) {
        if (line.find(sign) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Counts each expected line and lists every other line that reports a failure. A shader build
// failure prints the driver's log up to a dashed line; the heading counts, the log does not.
void checkMessages(const BrokenAssetCase& testCase, const std::string& output)
{
    std::vector<int> counts(testCase.expected.size(), 0);
    std::vector<std::string> unexpected;
    bool inBuildLog = false;
    for (const std::string& line : linesOf(output)) {
        if (inBuildLog) {
            inBuildLog = !startsWith(line, " -- ---");
            continue;
        }
        const bool buildHeading = startsWith(line, "ERROR::SHADER_COMPILATION_ERROR of type: ")
            || startsWith(line, "ERROR::PROGRAM_LINKING_ERROR of type: ");
        inBuildLog = buildHeading;
        bool known = false;
        for (size_t i = 0; i < testCase.expected.size(); ++i) {
            if (startsWith(line, testCase.expected[i].start)) {
                ++counts[i];
                known = true;
                break;
            }
        }
        const bool tolerated = testCase.glErrorsExpected
            && (startsWith(line, "OpenGL Error: ") || startsWith(line, "ERROR::SHADER_COMPILATION_ERROR of type: "));
        if (!known && !tolerated && looksLikeAFailure(line)) {
            unexpected.push_back(line);
        }
    }
    for (size_t i = 0; i < testCase.expected.size(); ++i) {
        EXPECT_EQ(counts[i], testCase.expected[i].count) << "lines starting with \"" << testCase.expected[i].start
                                                         << "\"";
    }
    EXPECT_TRUE(unexpected.empty()) << "first unexpected line: " << (unexpected.empty() ? "" : unexpected.front());
}

void damage(GameRun& game, const AssetChange& change)
{
    switch (change.damage) {
    case Damage::Remove: game.removeAsset(change.path); break;
    case Damage::Replace: game.writeAsset(change.path, change.bytes); break;
    case Damage::Truncate: {
        const std::string whole = projectFile(change.path);
        game.writeAsset(change.path, whole.substr(0, whole.size() * 4 / 5));
        break;
    }
    case Damage::Prepend: game.writeAsset(change.path, change.bytes + projectFile(change.path)); break;
    }
}

class BrokenAssetsE2ETest : public ::testing::TestWithParam<BrokenAssetCase> {};

TEST_P(BrokenAssetsE2ETest, ReportsWhatIsWrongAndPlaysOnOrEndsCleanly)
{
    const BrokenAssetCase& testCase = GetParam();
    GameRun game(testCase.settings, XServer::Private);
    for (const AssetChange& change : testCase.changes) {
        damage(game, change);
    }
    game.start();
    if (testCase.outcome == Outcome::FailsStartup) {
        EXPECT_EQ(game.waitForExit(60s), 1) << game.output();
        EXPECT_EQ(game.framesShown(), 0);
    } else {
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        ASSERT_TRUE(game.waitForFrames(framesToPlay, 240s))
            << game.framesShown() << " frames; running: " << game.running() << "\n" << game.output();
        game.tapKey("Escape");
        EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    }
    checkMessages(testCase, game.output());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenAssetsE2ETest, ::testing::ValuesIn(brokenAssetCases()),
                         [](const ::testing::TestParamInfo<BrokenAssetCase>& info) { return info.param.name; });

} // namespace
