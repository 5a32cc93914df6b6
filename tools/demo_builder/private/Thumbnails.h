#pragma once

// The travel panel's pictures of the nodes the player may travel back to,
// from the global context's recipe ("zip.dsc"):
//
//   thumbnail(node, face, size)
//       the node's travel picture: the named face of its panorama
//       ("front", "back", "left", "right", "top", "bottom"), scaled to a
//       square of `size` pixels, written as "<world>/<zone>/<node>/normal.png"
//       under the travel folder, and its greyed form ("greyed.png"), shown
//       while the node may not be travelled to
//
// The travel service takes its nodes from the folders it finds there.

#include "RecipeFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct ThumbnailRecipe {
    std::string node;
    std::string face;
    uint32_t size = 0;
    // The statement, to name the recipe's line when its node cannot be drawn.
    Statement statement;
};

// Throws SourceError at the first wrong statement.
std::vector<ThumbnailRecipe> ReadThumbnails(const std::vector<Statement>& statements);

// A face's pixels (a square of `faceSize`, row by row from the top) scaled
// to the thumbnail's square; `greyed` gives its dimmed grey form.
std::vector<uint32_t> PaintThumbnail(const std::vector<uint32_t>& face, uint32_t faceSize, uint32_t size, bool greyed);

} // namespace demo
