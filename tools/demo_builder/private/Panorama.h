#pragma once

// A node's panorama: six square faces painted from a recipe (a gradient per
// face, then discs, rectangles and bands), written as the pictures and the
// slicing of a texture box's bundle.

#include "RecipeFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

class Panorama {
public:
    static constexpr size_t kFaceCount = 6;

    // Paints what the statements say; throws SourceError on a wrong one.
    explicit Panorama(const std::vector<Statement>& recipe);

    uint32_t Size() const { return m_Size; }
    // The face's pixels, 0xAARRGGBB, row by row from the top.
    const std::vector<uint32_t>& Face(size_t face) const { return m_Faces[face]; }

    // Writes "cube.dsc" and "<component>/<face>_01_01.png" into `folder`.
    void WriteBundleFolder(const std::filesystem::path& folder, const std::string& component) const;

    // Writes "<component>/<face>_01_01.png" into `folder`: every face of
    // the panorama's size in one colour (a light map that lights the
    // faces evenly).
    void WriteUniformComponent(const std::filesystem::path& folder, const std::string& component,
                               uint32_t colour) const;

    // The box's face names, in its own order.
    static const char* FaceName(size_t face);

private:
    size_t FaceOf(const Statement& statement) const;
    void Fill(std::vector<uint32_t>& face, long x, long y, long width, long height, uint32_t colour);

    uint32_t m_Size = 256;
    std::array<std::vector<uint32_t>, kFaceCount> m_Faces;
};

// The bytes of a picture of 0xAARRGGBB pixels (top row first) in the file
// format of `extension` ("png", "tga"), through the engine's image codecs;
// throws std::runtime_error when the codec writes nothing.
std::string EncodeImage(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, const char* extension);
inline std::string EncodePng(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height)
{
    return EncodeImage(pixels, width, height, "png");
}

} // namespace demo
