#pragma once

// A node's water, from its recipe ("water.dsc"): the water painted into the
// panorama's floor moves, and ripples where the player clicks it.
//
//   water(name, refresh rate, viscosity, drop strength, drop radius)
//       the water resource over the node's panorama, drawn `refresh rate`
//       times a second, with the cursor's ripples: how fast they die out
//       (viscosity, 0 to 1), how deep a click drops (drop strength), and
//       how far from the floor's edge a click still drops (drop radius: the
//       clicks drop between 1 - radius and radius of the floor across and
//       along, 0.5 to 0.99)
//   pool(name, left, top, width, height, reach)
//       a rectangle of the floor that holds water, in the floor picture's
//       pixels, whose pixels move by at most `reach` pixels
//
// The water's masks are compiled by the engine's own water faces into
// ".rle" files, bundled as "<name>_masks.ozmb" beside the record
// "<name>.bin". Only the floor's water ripples under the cursor.

#include "RecipeFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct PoolRecipe {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t reach = 1;
};

struct WaterRecipe {
    std::string name;
    float refreshRate = 25.0f;
    float viscosity = 0.9f;
    float dropStrength = 8.0f;
    float dropRadius = 0.95f;
    std::vector<PoolRecipe> pools;
};

// Throws SourceError at the first wrong statement; the pools lie on a floor
// of `faceSize` pixels.
std::vector<WaterRecipe> ReadWater(const std::vector<Statement>& statements, unsigned faceSize);

// The floor's mask bytes, a byte a pixel: how far each pixel may move.
std::vector<uint8_t> FloorMask(const WaterRecipe& water, unsigned faceSize);

// Writes the records and their mask bundles into the node's `folder`, the
// water over the texture box `cube`; returns the record files written, for
// the context's list.
std::vector<std::string> WriteWater(const std::vector<WaterRecipe>& waters, unsigned faceSize, const std::string& cube,
                                    const std::filesystem::path& folder);

} // namespace demo
