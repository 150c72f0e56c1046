#include "render/DecodedImage.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The real game's window as the desktop sees it, asked of the X server with xprop: the class that
// its desktop entry claims (StartupWMClass) and the starfish as its icon, pixel for pixel. Without
// the starfish image the window has no icon and the game plays on.

namespace {

using namespace std::chrono_literals;

const std::string starfishImage = "assets/textures/gui/starfish2_min.png";

// The value xprop printed for a property ("NAME = VALUE"), or std::nullopt when the window does not
// have it ("NAME:  not found.").
std::optional<std::string> propertyValue(const std::string& listing, const std::string& name)
{
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + " = ", 0) == 0) {
            return line.substr(name.size() + 3);
        }
    }
    return std::nullopt;
}

// A property printed as a list of 32-bit numbers: "96, 96, 4278190080, ...".
std::vector<uint32_t> numbersIn(const std::string& value)
{
    std::vector<uint32_t> numbers;
    std::istringstream list(value);
    for (std::string number; std::getline(list, number, ',');) {
        numbers.push_back(static_cast<uint32_t>(std::stoul(number)));
    }
    return numbers;
}

// An RGBA image as _NET_WM_ICON holds it: width, height, then each pixel as one ARGB number, rows
// top to bottom.
std::vector<uint32_t> iconProperty(const DecodedImage& image)
{
    std::vector<uint32_t> numbers = {static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height)};
    const unsigned char* pixel = image.pixels();
    for (int i = 0; i < image.width * image.height; ++i, pixel += 4) {
        numbers.push_back(uint32_t(pixel[3]) << 24 | uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2]);
    }
    return numbers;
}

struct IdentityCase {
    std::string name;
    bool starfishImageThere;
};

void PrintTo(const IdentityCase& identity, std::ostream* out)
{
    *out << identity.name;
}

class WindowIdentityE2ETest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(WindowIdentityE2ETest, WindowHasTheDesktopEntrysClassAndTheStarfishAsItsIcon)
{
    const IdentityCase& identity = GetParam();
    GameRun game("[window]\nwidth=240\nheight=180\n", XServer::Private);
    if (!identity.starfishImageThere) {
        game.removeAsset(starfishImage);
    }
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_TRUE(game.waitForFrames(3, 120s)) << "frames shown: " << game.framesShown() << "\n" << game.output();

    // As 32-bit numbers rather than xprop's picture of the icon.
    const std::string listing = runCommand(
        game.onDisplay("xprop -id " + game.windowId() + " -notype -f _NET_WM_ICON 32c WM_CLASS _NET_WM_ICON 2>&1"));
    const std::string shownListing = listing.substr(0, 400);
    EXPECT_EQ(propertyValue(listing, "WM_CLASS").value_or("(none)"), "\"brine-dart\", \"" BRINE_APPLICATION_ID "\"")
        << shownListing;
    const std::optional<std::string> icon = propertyValue(listing, "_NET_WM_ICON");
    if (identity.starfishImageThere) {
        ASSERT_TRUE(icon.has_value()) << shownListing;
        const DecodedImage starfish(std::string(BRINE_SOURCE_DIR) + "/" + starfishImage, 4);
        ASSERT_FALSE(starfish.empty());
        const std::vector<uint32_t> shown = numbersIn(*icon);
        const std::vector<uint32_t> expected = iconProperty(starfish);
        ASSERT_EQ(shown.size(), expected.size()) << shownListing;
        const auto [firstShown, firstExpected] = std::mismatch(shown.begin(), shown.end(), expected.begin());
        EXPECT_TRUE(firstShown == shown.end()) << "number " << (firstShown - shown.begin()) << " is " << *firstShown
                                               << " instead of " << *firstExpected;
    } else {
        EXPECT_FALSE(icon.has_value()) << shownListing;
    }

    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    EXPECT_EQ(game.output().find("GLFW error"), std::string::npos) << game.output();
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowIdentityE2ETest,
                         ::testing::Values(IdentityCase{"WithTheStarfishImage", true},
                                           IdentityCase{"WithoutTheStarfishImage", false}),
                         [](const ::testing::TestParamInfo<IdentityCase>& info) { return info.param.name; });

} // namespace
