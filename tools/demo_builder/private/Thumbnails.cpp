/*
 * Reads the travel pictures' recipe and paints the pictures. ReadThumbnails turns the statements
 * into recipes, one for a node at most, and PaintThumbnail scales a square face by taking one
 * pixel of it for each pixel of the picture, without blending neighbours.
 */
#include "Thumbnails.h"

#include <set>

namespace demo {
namespace {

constexpr uint32_t kSmallest = 8;
constexpr uint32_t kLargest = 256;

} // namespace

std::vector<ThumbnailRecipe> ReadThumbnails(const std::vector<Statement>& statements)
{
    std::vector<ThumbnailRecipe> thumbnails;
    std::set<std::string> nodes;
    for (const Statement& statement : statements) {
        if (statement.name != "thumbnail")
            statement.Fail("no statement of the travel pictures is called so (thumbnail)");
        statement.Expect(3);
        // The whole statement is kept with the recipe, so that a later failure can still name its
        // line.
        ThumbnailRecipe thumbnail{statement.arguments[0], statement.arguments[1],
                                  static_cast<uint32_t>(statement.Integer(2, kSmallest, kLargest)), statement};
        if (!nodes.insert(thumbnail.node).second)
            statement.Fail("the node " + thumbnail.node + " has a travel picture already");
        thumbnails.push_back(std::move(thumbnail));
    }
    return thumbnails;
}

std::vector<uint32_t> PaintThumbnail(const std::vector<uint32_t>& face, uint32_t faceSize, uint32_t size, bool greyed)
{
    std::vector<uint32_t> pixels(size_t(size) * size);
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x) {
            // The centre of the thumbnail's pixel, on the face.
            const uint32_t fx = static_cast<uint32_t>((uint64_t(x) * 2 + 1) * faceSize / (uint64_t(size) * 2));
            // Doubling both sides keeps the half pixel in whole numbers. From a face of 512 to a
            // picture of 128, pixel 0 reads 2 and pixel 127 reads 510; the result stays below
            // faceSize.
            const uint32_t fy = static_cast<uint32_t>((uint64_t(y) * 2 + 1) * faceSize / (uint64_t(size) * 2));
            uint32_t pixel = face[size_t(fy) * faceSize + fx];
            if (greyed) {
                // The weights add up to 1000, so dividing by 2000 halves the luma: white, 255,
                // becomes 127. The alpha byte is kept.
                const uint32_t r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
                // Luma at half brightness: a node out of reach reads as dim.
                const uint32_t grey = (r * 299 + g * 587 + b * 114) / 2000;
                pixel = (pixel & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
            }
            pixels[size_t(y) * size + x] = pixel;
        }
    return pixels;
}

} // namespace demo
