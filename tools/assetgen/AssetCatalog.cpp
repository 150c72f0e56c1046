/*
 * Builds the models one by one and writes each at once, then bakes the lightmaps from the full
 * list and writes the images and sounds. A failure is noted in the result but does not stop the
 * later steps, so one run attempts everything.
 */
#include "AssetCatalog.h"

#include "Models.h"
#include "SceneBake.h"
#include "Sounds.h"
#include "Sprites.h"

#include <functional>
#include <iostream>
#include <vector>

bool writeAllAssets(const std::filesystem::path& root)
{
    // The list holds functions without arguments; the lambdas fix the name and numbers of each
    // small stone so that one builder serves four models.
    const std::vector<std::function<ModelAsset()>> builders = {
        makeFish,
        makeSeaMine,
        makeStarfish,
        makeCoralTable,
        makeCoralSpider,
        makeCoralHorn,
        makeCoralSpikey,
        makeWoodthing,
        makeBigstone,
        [] { return makeSmallstone("smallstoneL", 1.2f, 503u); },
        [] { return makeSmallstone("smallstoneM", 0.9f, 509u); },
        [] { return makeSmallstone("smallstoneS", 0.6f, 521u); },
        [] { return makeSmallstone("smallstoneXS", 0.4f, 523u); },
        makeCastle,
        makeChest,
        makeSeagrass,
        makeFishtank,
        makeLightcube,
    };
    bool written = true;
    // Kept after writing because the bake takes all models together, including those whose files
    // could not be written.
    std::vector<ModelAsset> models;
    for (const auto& build : builders) {
        models.push_back(build());
        if (!writeModelAsset(models.back(), root)) {
            std::cout << "Could not write " << modelPath(models.back()) << " under " << root.string() << std::endl;
            written = false;
        }
    }
    // The bake stands left of && so that it runs even after an earlier failure.
    written = bakeSceneLightmaps(models, root) && written;
    if (!writeParticleImages(root)) {
        std::cout << "Could not write the particle images under " << root.string() << std::endl;
        written = false;
    }
    if (!writeHudImages(root)) {
        std::cout << "Could not write the head-up display images under " << root.string() << std::endl;
        written = false;
    }
    if (!writeSounds(root)) {
        std::cout << "Could not write the sounds under " << root.string() << std::endl;
        written = false;
    }
    return written;
}
