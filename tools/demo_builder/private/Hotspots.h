#pragma once

// A node's hotspots: flat rectangles laid over parts of its panorama's
// faces (given in the face's pixels), written as the scene nodes of a
// hotspot bigfile and the record that has the node's context read them.

#include "RecipeFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct HotspotRect {
    std::string name;
    std::string face;
    float left = 0, top = 0, width = 0, height = 0;
};

// Reads "hotspot(name, face, left, top, width, height)" statements, the
// rectangle in the pixels of a face `faceSize` pixels wide.
std::vector<HotspotRect> ReadHotspots(const std::vector<Statement>& recipe, unsigned faceSize);

// Writes the bigfile `bigfile` (one file) of the hotspots and answers the
// bytes of the resource file that loads it from `mountedPath` (its path as
// the engine sees it). `radius` is the panorama's: the rectangles lie just
// inside its faces.
std::string WriteHotspots(const std::vector<HotspotRect>& hotspots, unsigned faceSize, float radius,
                          const std::filesystem::path& bigfile, const std::string& mountedPath);

} // namespace demo
