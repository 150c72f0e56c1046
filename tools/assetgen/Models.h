#pragma once

#include "ModelAsset.h"

// Every model of the game, one builder per model; sizes are in the file units the scene scales.
ModelAsset makeFish();
ModelAsset makeSeaMine();
ModelAsset makeStarfish();
ModelAsset makeCoralTable();
ModelAsset makeCoralSpider();
ModelAsset makeCoralHorn();
ModelAsset makeCoralSpikey();
ModelAsset makeWoodthing();
ModelAsset makeBigstone();
ModelAsset makeSmallstone(const char* directory, float across, uint32_t seed);
ModelAsset makeCastle();
ModelAsset makeChest();
ModelAsset makeSeagrass();
ModelAsset makeFishtank();
ModelAsset makeLightcube();
