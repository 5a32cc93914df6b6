/*
 * Paints the six faces of a texture box in memory and writes them out as PNG pictures with the
 * slicing text that goes with them. The constructor does all the reading and painting, statement
 * by statement, so a later one covers what an earlier one painted on the same face. The writing
 * methods only read the finished faces and their size. One table of face names ties together the
 * recipe's words, the index into the faces and the file names, so its order must stay the box's
 * own.
 */
#include "Panorama.h"

#include "OutputFiles.h"
#include "SourceError.h"

#include <loaders/ImageCreator.h>
#include <loaders/ImageInfo.h>
#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>

#include <algorithm>
#include <stdexcept>

namespace demo {
namespace {

// The texture box's face order.
constexpr const char* kFaceNames[Panorama::kFaceCount] = {"back", "front", "left", "right", "top", "bottom"};

// Blends channel by channel in whole numbers: step 0 gives the first colour, step equal to steps
// the second, and 0 to 255 at step 5 of 15 gives 85. The result is always opaque, and steps must
// not be 0.
uint32_t Mix(uint32_t from, uint32_t to, uint32_t step, uint32_t steps)
{
    uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t a = (from >> shift) & 0xFFu;
        const uint32_t b = (to >> shift) & 0xFFu;
        const uint32_t value = (a * (steps - step) + b * step) / steps;
        mixed |= value << shift;
    }
    return mixed;
}

} // namespace

const char* Panorama::FaceName(size_t face)
{
    return kFaceNames[face];
}

// The index found serves for m_Faces as well as for the names. Callers check the argument count
// first, and an unknown name ends in Fail, which does not return.
size_t Panorama::FaceOf(const Statement& statement) const
{
    for (size_t face = 0; face < kFaceCount; ++face) {
        if (statement.arguments.at(0) == kFaceNames[face])
            return face;
    }
    statement.Fail("\"" + statement.arguments.at(0) + "\" is no face (back, front, left, right, top, bottom)");
}

void Panorama::Fill(std::vector<uint32_t>& face, long x, long y, long width, long height, uint32_t colour)
{
    // The side is made signed so that it compares properly with positions left of or above the
    // face.
    const long size = static_cast<long>(m_Size);
    // Clips the rectangle to the face: x = -10 with a width of 30 paints columns 0 to 19, and one
    // wholly outside paints nothing.
    for (long row = std::max(0L, y); row < std::min(size, y + height); ++row)
        for (long column = std::max(0L, x); column < std::min(size, x + width); ++column)
            face[static_cast<size_t>(row * size + column)] = colour;
}

Panorama::Panorama(const std::vector<Statement>& recipe)
{
    size_t first = 0;
    // A size is taken only as the first statement, because the faces are allocated from it before
    // any painting; further down it is refused like an unknown word.
    if (!recipe.empty() && recipe[0].name == "size") {
        recipe[0].Expect(1);
        const long size = recipe[0].Integer(0, 16, 1024);
        // A power of two has a single bit set, so it shares none with the number below it: 256 &
        // 255 is 0, while 96 & 95 is 64.
        if ((size & (size - 1)) != 0)
            recipe[0].Fail("the side is no power of two");
        m_Size = static_cast<uint32_t>(size);
        first = 1;
    }
    // Each face starts opaque black, so one that no statement mentions still has a full picture to
    // write.
    for (std::vector<uint32_t>& face : m_Faces)
        face.assign(size_t(m_Size) * m_Size, 0xFF000000u);
    // Shapes may start or reach beyond the face, but at most four sides away, which keeps the
    // squares in the disc's test well within a 32-bit long.
    const long limit = 4 * static_cast<long>(m_Size);
    for (size_t i = first; i < recipe.size(); ++i) {
        const Statement& s = recipe[i];
        if (s.name == "gradient") {
            // From the top colour down to the bottom one.
            s.Expect(3);
            std::vector<uint32_t>& face = m_Faces[FaceOf(s)];
            const uint32_t top = s.Colour(1);
            const uint32_t bottom = s.Colour(2);
            for (uint32_t row = 0; row < m_Size; ++row)
                std::fill_n(face.begin() + std::ptrdiff_t(row) * m_Size, m_Size, Mix(top, bottom, row, m_Size - 1));
        } else if (s.name == "rect") {
            s.Expect(6);
            Fill(m_Faces[FaceOf(s)], s.Integer(1, -limit, limit), s.Integer(2, -limit, limit),
                 s.Integer(3, 0, limit), s.Integer(4, 0, limit), s.Colour(5));
        } else if (s.name == "disc") {
            s.Expect(5);
            std::vector<uint32_t>& face = m_Faces[FaceOf(s)];
            const long cx = s.Integer(1, -limit, limit);
            const long cy = s.Integer(2, -limit, limit);
            const long radius = s.Integer(3, 0, limit);
            const uint32_t colour = s.Colour(4);
            // Compares squared distances, so no root is needed. The rim belongs to the disc, and a
            // radius of 0 still paints the centre pixel if it lies on the face.
            for (long y = 0; y < long(m_Size); ++y)
                for (long x = 0; x < long(m_Size); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                        face[size_t(y) * m_Size + size_t(x)] = colour;
        } else if (s.name == "bands") {
            // Vertical bands of two colours, `count` of each across the face.
            s.Expect(4);
            std::vector<uint32_t>& face = m_Faces[FaceOf(s)];
            // At most half the side, so that each of the 2 * count bands is at least one pixel
            // wide.
            const long count = s.Integer(1, 1, long(m_Size) / 2);
            const uint32_t colours[] = {s.Colour(2), s.Colour(3)};
            // The band's number is x * count * 2 / side, and its parity picks the colour: with a
            // side of 256 and a count of 2 the bands are 64 pixels wide, 0 to 63 in the first
            // colour and 64 to 127 in the second.
            for (uint32_t y = 0; y < m_Size; ++y)
                for (uint32_t x = 0; x < m_Size; ++x)
                    face[size_t(y) * m_Size + x] = colours[(x * uint32_t(count) * 2 / m_Size) % 2];
        } else {
            s.Fail("is no painting statement (size, gradient, rect, disc, bands)");
        }
    }
}

void Panorama::WriteBundleFolder(const std::filesystem::path& folder, const std::string& component) const
{
    // Each face is declared as a single slice, one by one, which is why its only picture ends in
    // "_01_01".
    std::string slicing = "{cube_mapping\n";
    for (size_t face = 0; face < kFaceCount; ++face) {
        slicing += std::string("  ") + kFaceNames[face] + "_slicing(1, 1)\n";
        WriteFile(folder / component / (std::string(kFaceNames[face]) + "_01_01.png"),
                  EncodePng(m_Faces[face], m_Size, m_Size));
    }
    slicing += "}\n";
    WriteFile(folder / "cube.dsc", slicing);
}

void Panorama::WriteUniformComponent(const std::filesystem::path& folder, const std::string& component,
                                     uint32_t colour) const
{
    const std::vector<uint32_t> pixels(size_t(m_Size) * m_Size, colour);
    // The faces are all alike, so the picture is encoded once and the same bytes are written six
    // times.
    const std::string picture = EncodePng(pixels, m_Size, m_Size);
    for (size_t face = 0; face < kFaceCount; ++face)
        WriteFile(folder / component / (std::string(kFaceNames[face]) + "_01_01.png"), picture);
}

std::string EncodeImage(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, const char* extension)
{
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader(extension));
    if (!loader)
        throw std::runtime_error(std::string("the image codecs have no writer of ") + extension + " pictures");
    gfx_tools::ImageInfo info;
    info.Set(width, height, 1, gfx_tools::PIXELFORMAT_ARGB_8888, {});
    // The fourth argument counts up the level's place, while width * 4 is the length of a row in
    // bytes, four to a pixel with no padding between rows.
    loader->WriteLevel(0, pixels.data(), width * 4, 0, 0, info, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    if (!data || size == 0)
        throw std::runtime_error(std::string("the ") + extension + " writer wrote no picture");
    // The bytes are copied into the string while the loader is still held. The length comes from
    // size, since a picture may contain zero bytes.
    const char* bytes = static_cast<const char*>(data);
    return std::string(bytes, bytes + size);
}

} // namespace demo
