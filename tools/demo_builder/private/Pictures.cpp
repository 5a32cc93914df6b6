/*
 * Turns picture statements into texture records in two passes. ReadPictures checks the statements
 * and keeps only kinds, names, sizes, colours and labels; nothing is painted until WritePictures,
 * which fills a buffer of 0xAARRGGBB pixels row by row, encodes it as PNG and writes it inside a
 * record file. The painters rely on the size limits that ReadPictures applies, so a recipe built
 * by other means must keep them too.
 */
#include "Pictures.h"

#include "OutputFiles.h"
#include "Panorama.h"
#include "RecordFile.h"

#include "resource/SerializedFields.h"

#include <ozm_tavik/TextureResource.h>

#include <algorithm>
#include <set>

namespace demo {
namespace {

constexpr uint32_t kLargestSide = 1024;
// Twice this width is 4, the smallest side ReadPictures lets through, so "width - kBorder" in
// PaintFramed cannot wrap below zero. A picture 4 pixels wide is all border, with no middle left.
constexpr uint32_t kBorder = 2;

// A texture record: the resource's fields, "not localized", then the image
// file's bytes and format, as the texture reads them back.
std::string TextureRecord(const std::string& name, const std::string& png)
{
    return BlockRecordFile(tavik::TextureResource::ResourceID(), [&](oxa::BinaryWriter& writer) {
        // The order of these writes is the record's layout: fields, flag, then image, all inside
        // the block that BlockRecordFile opens and closes.
        tavik::WriteResourceFields(writer, name);
        bool localized = false;
        writer.Serialize(localized);
        tavik::ImageData image;
        image.Set("png", reinterpret_cast<const uint8_t*>(png.data()), static_cast<uint32_t>(png.size()));
        image.Serialize(writer);
    });
}

// The spot's alpha falls from full in the middle to none at the rim; a
// vignette's is the other way round.
std::vector<uint32_t> PaintSpot(const PictureRecipe& spot)
{
    const bool vignette = spot.kind == PictureRecipe::Kind::Vignette;
    std::vector<uint32_t> pixels(size_t(spot.width) * spot.height, 0);
    for (uint32_t y = 0; y < spot.height; ++y)
        for (uint32_t x = 0; x < spot.width; ++x) {
            // The half pixel takes the distance from the pixel's centre, which keeps the spot
            // symmetrical: with a width of 4, columns 0 to 3 give -0.75, -0.25, 0.25 and 0.75.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(spot.width) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(spot.height) * 2.0f - 1.0f;
            // The corners lie beyond the rim, where the difference is negative; without the clamp,
            // squaring it would make them visible again. In a 4 by 4 spot a corner gives 1 -
            // 1.125, held at 0, and an inner pixel 0.875, which ends as alpha 195.
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            const float opacity = vignette ? 1.0f - fall * fall : fall * fall;
            const auto alpha = static_cast<uint32_t>(opacity * 255.0f + 0.5f);
            // The recipe's own alpha is masked off, as the computed one takes its place; clear
            // pixels still carry the colour.
            pixels[size_t(y) * spot.width + x] = (alpha << 24) | (spot.colour & 0x00FFFFFFu);
        }
    return pixels;
}

// A picture of the middle colour inside a border of the other.
std::vector<uint32_t> PaintFramed(uint32_t width, uint32_t height, uint32_t middle, uint32_t border)
{
    std::vector<uint32_t> pixels(size_t(width) * height, middle);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if (x < kBorder || y < kBorder || x >= width - kBorder || y >= height - kBorder)
                pixels[size_t(y) * width + x] = border;
    return pixels;
}

} // namespace

// Each row holds the state, background, border and ink. The state becomes the suffix of the
// record's name, so changing one renames the textures that widget files refer to.
const ButtonFace kButtonFaces[4] = {
    {"normal", 0xE0283048u, 0xFF8090B0u, 0xFFF0E0A0u},
    {"disabled", 0xC0202024u, 0xFF505058u, 0xFF707070u},
    {"over", 0xF0404878u, 0xFFC0D0F0u, 0xFFFFFFFFu},
    {"selected", 0xF0605890u, 0xFFFFFFFFu, 0xFFFFFFFFu},
};

std::vector<PictureRecipe> ReadPictures(const std::vector<Statement>& statements)
{
    std::vector<PictureRecipe> pictures;
    std::set<std::string> names;
    for (const Statement& statement : statements) {
        PictureRecipe picture;
        // Index of the width among the arguments, with the height after it; a button's label
        // pushes both one place on.
        size_t size = 1;
        if (statement.name == "button") {
            statement.Expect(4);
            picture.kind = PictureRecipe::Kind::Button;
            picture.label = statement.arguments[1];
            size = 2;
        } else if (statement.name == "plate" || statement.name == "spot" || statement.name == "vignette" ||
                   statement.name == "frame") {
            // Only a plate may skip this check, and only with five arguments; a plate with three
            // still fails here, as does a spot with five.
            if (statement.name != "plate" || statement.arguments.size() != 5)
                statement.Expect(4);
            picture.kind = statement.name == "plate"      ? PictureRecipe::Kind::Plate
                           : statement.name == "spot"     ? PictureRecipe::Kind::Spot
                           : statement.name == "vignette" ? PictureRecipe::Kind::Vignette
                                                          : PictureRecipe::Kind::Frame;
            picture.colour = statement.Colour(3);
            if (statement.arguments.size() == 5) {
                picture.bordered = true;
                picture.border = statement.Colour(4);
            }
        } else {
            statement.Fail("no statement of the pictures is called so (button, plate, spot, vignette, frame)");
        }
        picture.name = statement.arguments[0];
        // The insertion stands last so that only a well-formed name is recorded; it fails for a
        // name already taken, which would otherwise write to the same file.
        if (picture.name.empty() || picture.name.size() > 64 ||
            picture.name.find_first_of(". ") != std::string::npos || !names.insert(picture.name).second)
            statement.Fail("a picture needs a name of its own, without dots (at most 64 characters)");
        picture.width = static_cast<uint32_t>(statement.Integer(size, 4, kLargestSide));
        picture.height = static_cast<uint32_t>(statement.Integer(size + 1, 4, kLargestSide));
        pictures.push_back(picture);
    }
    return pictures;
}

std::vector<uint32_t> PaintButton(const PictureRecipe& button, const ButtonFace& face, const Lettering& lettering)
{
    const uint32_t width = button.width, height = button.height;
    std::vector<uint32_t> pixels = PaintFramed(width, height, face.background, face.border);
    // The ink goes over the finished plate, so the lettering has to come after the frame.
    lettering.Paint(pixels, width, height, button.label, lettering.FittingScale(button.label, width, height),
                    face.ink);
    return pixels;
}

std::vector<std::string> WritePictures(const std::vector<PictureRecipe>& pictures, const Lettering& lettering,
                                       const std::filesystem::path& folder)
{
    std::vector<std::string> records;
    // Writes one record and lists it in the same step, so the returned list follows the order of
    // writing.
    const auto write = [&](const std::string& name, const std::vector<uint32_t>& pixels, const PictureRecipe& of) {
        WriteFile(folder / (name + ".bin"), TextureRecord(name, EncodePng(pixels, of.width, of.height)));
        records.push_back(name + ".bin");
    };
    for (const PictureRecipe& picture : pictures) {
        if (picture.kind == PictureRecipe::Kind::Spot || picture.kind == PictureRecipe::Kind::Vignette) {
            write(picture.name, PaintSpot(picture), picture);
            continue;
        }
        if (picture.kind == PictureRecipe::Kind::Plate) {
            write(picture.name,
                  picture.bordered ? PaintFramed(picture.width, picture.height, picture.colour, picture.border)
                                   : std::vector<uint32_t>(size_t(picture.width) * picture.height, picture.colour),
                  picture);
            continue;
        }
        if (picture.kind == PictureRecipe::Kind::Frame) {
            // A frame's single colour is its border; the middle has zero alpha.
            write(picture.name, PaintFramed(picture.width, picture.height, 0x00000000u, picture.colour), picture);
            continue;
        }
        // Only buttons get this far, since the other kinds have continued above; a new kind
        // without a branch of its own would be painted as a button. A button "ok" gives
        // "ok_normal.bin", "ok_disabled.bin", "ok_over.bin" and "ok_selected.bin".
        for (const ButtonFace& face : kButtonFaces)
            write(picture.name + "_" + face.state, PaintButton(picture, face, lettering), picture);
    }
    return records;
}

} // namespace demo
