/*
 * Turns parsed recipe statements into panel and video recipes, then writes a binary record for
 * each and an encoded film for each video. ReadPanels is the gate: it checks names, counts and
 * ranges, and the painters take its limits for granted, dividing by frame counts and filling
 * rectangles without further tests. WritePanels hands the encoder a callback that picks a painter
 * by the video's kind. Each painter resets the whole pixel buffer first, so a frame depends on its
 * number alone and not on the frame painted before it.
 */
#include "Panels.h"

#include "OutputFiles.h"
#include "RecordFile.h"
#include "SourceError.h"

#include "resource/SerializedFields.h"

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Video.h>

#include <base/MathUtil.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace demo {
namespace {

// Panels lie inside the panorama's box.
constexpr float kLargestDistance = 9.0f;
// A digit video: the digits 0 to 9, and the 0 again.
constexpr uint32_t kDigitFrames = 11;

// The panel's plane, fields in the order the panel reads them: no states of
// its own (the logic gives it one), and no orientation, animation or depth
// provider of a state (a record's orientations belong to states the panel
// holds, and the logic turns the panel itself).
std::string PanelRecord(const PanelRecipe& recipe)
{
    // The order of the calls and the type of each local make up the layout of the record, so a
    // field moved or given another type changes what the panel reads back. The clickable flag is
    // the one thing in which a button_panel's record differs in kind from a panel's.
    return BlockRecordFile(tavik::PanelResource::ResourceID(), [&](oxa::Serializer& s) {
        tavik::WriteResourceFields(s, recipe.name);
        float distance = recipe.distance, width = recipe.width, height = recipe.height;
        uint32_t subdivX = 2, subdivY = 2;
        bool spherised = false, intersectable = recipe.clickable, hasStates = false;
        s.Serialize(distance);
        s.Serialize(width);
        s.Serialize(height);
        s.Serialize(subdivX);
        s.Serialize(subdivY);
        s.Serialize(spherised);
        s.Serialize(intersectable);
        s.Serialize(hasStates);
        uint32_t none = 0;
        s.Serialize(none); // orientations
        s.Serialize(none); // animations
        s.Serialize(none); // constant depths
        s.Serialize(none); // animated depths
    });
}

// The resource serializes itself here, so no field order is kept by hand as it is in PanelRecord.
// The file is the path stored in the record, not the place on disk where the film is written.
std::string VideoRecord(const VideoRecipe& recipe, const std::string& file)
{
    tavik::Video video;
    video.SetName(recipe.name.c_str());
    video.FileName(file.c_str());
    return BlockRecordFile(tavik::Video::ResourceID(), [&](oxa::Serializer& s) { video.Serialize(s); });
}

// Takes one 8-bit channel out of 0xAARRGGBB: shift 16 is red, 8 green and 0 blue, so 0xFF336699
// with shift 8 gives 0x66.
uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFFu; }

} // namespace

// Panels and videos share one set of names, because both end up as "<name>.bin" in the same folder
// and the later one would overwrite the earlier.
NodePanels ReadPanels(const std::vector<Statement>& statements)
{
    NodePanels panels;
    std::set<std::string> names;
    const auto name = [&](const Statement& statement) {
        // Reads the first argument unchecked, so Expect has to run before it. The insertion stands
        // last in the condition, so a name enters the set only once its form is accepted, and a
        // second use of it fails.
        const std::string& text = statement.arguments[0];
        if (text.empty() || text.size() > 64 || text.find_first_of(". ") != std::string::npos ||
            !names.insert(text).second)
            statement.Fail("a panel or video needs a name of its own, without dots (at most 64 characters)");
        return text;
    };
    // A video's name and its even width and height, its first arguments.
    const auto framed = [&](const Statement& statement, VideoRecipe::Kind kind) {
        VideoRecipe video;
        video.kind = kind;
        video.name = name(statement);
        // The lower bound of 16 keeps the painters' fractions from vanishing: a sixteenth of the
        // width is still one pixel and an eighth of the height still two.
        video.shape.width = static_cast<uint32_t>(statement.Integer(1, 16, 1024));
        video.shape.height = static_cast<uint32_t>(statement.Integer(2, 16, 1024));
        if (video.shape.width % 2 || video.shape.height % 2)
            statement.Fail("a video's width and height are even");
        return video;
    };
    for (const Statement& statement : statements) {
        if (statement.name == "panel" || statement.name == "button_panel") {
            statement.Expect(4);
            PanelRecipe panel;
            panel.clickable = statement.name == "button_panel";
            panel.name = name(statement);
            panel.distance = statement.Real(1, 0.1f, kLargestDistance);
            panel.width = statement.Real(2, 0.01f, 20.0f);
            panel.height = statement.Real(3, 0.01f, 20.0f);
            panels.panels.push_back(panel);
        } else if (statement.name == "digit_video") {
            statement.Expect(6);
            VideoRecipe video = framed(statement, VideoRecipe::Kind::Digits);
            video.shape.framesPerSecond = static_cast<uint32_t>(statement.Integer(3, 1, 60));
            // The frame count is fixed by the ten digits and the closing 0, so the statement has
            // no argument for it and the colours follow the rate directly.
            video.shape.frames = kDigitFrames;
            video.dark = statement.Colour(4);
            video.bright = statement.Colour(5);
            panels.videos.push_back(video);
        } else if (statement.name == "labelled_video") {
            statement.Expect(9);
            VideoRecipe video = framed(statement, VideoRecipe::Kind::Labelled);
            video.shape.framesPerSecond = static_cast<uint32_t>(statement.Integer(3, 1, 60));
            // One frame is enough here, as the glow beneath the label divides by the frame count
            // itself and not by one less.
            video.shape.frames = static_cast<uint32_t>(statement.Integer(4, 1, 600));
            video.dark = statement.Colour(5);
            video.bright = statement.Colour(6);
            video.ink = statement.Colour(7);
            video.label = statement.arguments[8];
            if (video.label.empty())
                statement.Fail("a labelled video has a label");
            panels.videos.push_back(video);
        } else if (statement.name == "video" || statement.name == "knob_video" || statement.name == "lever_video") {
            // A knob's video has no rate of its own: the rail picks its
            // frames. A lever's has, for the run to its end once let go.
            const bool knob = statement.name == "knob_video";
            const bool lever = statement.name == "lever_video";
            statement.Expect(knob ? 6 : 7);
            VideoRecipe video =
                framed(statement, knob ? VideoRecipe::Kind::Knob : lever ? VideoRecipe::Kind::Lever : VideoRecipe::Kind::Glow);
            // The index steps over the rate when there is one: a knob has its frames at 3 and
            // colours at 4 and 5, the others the rate at 3, frames at 4 and colours at 5 and 6.
            // These match the 6 and 7 arguments expected above.
            size_t at = 3;
            if (!knob)
                video.shape.framesPerSecond = static_cast<uint32_t>(statement.Integer(at++, 1, 60));
            // Knobs and levers need two frames at least, since their painters divide by frames -
            // 1.
            video.shape.frames = static_cast<uint32_t>(statement.Integer(at++, knob || lever ? 2 : 1, 600));
            video.dark = statement.Colour(at++);
            video.bright = statement.Colour(at);
            panels.videos.push_back(video);
        } else {
            statement.Fail("no statement of the panels is called so (panel, button_panel, video, labelled_video, "
                           "knob_video, lever_video, digit_video)");
        }
    }
    return panels;
}

void PaintGlow(const VideoRecipe& video, uint32_t frame, std::vector<uint32_t>& pixels)
{
    const uint32_t width = video.shape.width;
    const uint32_t height = video.shape.height;
    pixels.assign(size_t(width) * height, 0);
    // Dividing by the frame count, not by one less, leaves the last frame a step short of the full
    // turn, so the loop has no doubled picture: 4 frames stand at 0, 90, 180 and 270 degrees.
    const float turn = oxa::MATH_TWO_PI * static_cast<float>(frame) / static_cast<float>(video.shape.frames);
    // The light circles the middle and breathes with the turn.
    const float centreX = 0.5f * width + 0.25f * width * std::cos(turn);
    const float centreY = 0.5f * height + 0.2f * height * std::sin(turn);
    // The light swells and shrinks twice a turn, between about 0.26 and 0.44 of the shorter side.
    // It never reaches zero, which the division by its square below relies on.
    const float reach = 0.35f * std::min(width, height) * (1.0f + 0.25f * std::sin(2.0f * turn));
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const float dx = static_cast<float>(x) - centreX;
            const float dy = static_cast<float>(y) - centreY;
            // A bell curve: 1 at the centre, about 0.61 at the distance of reach, and close to 0
            // far away.
            const float light = std::exp(-(dx * dx + dy * dy) / (2.0f * reach * reach));
            const float shade = 0.3f * static_cast<float>(y) / static_cast<float>(height);
            // The shade adds up to 0.3 towards the bottom, so the sum can pass 1. Without the cap
            // a channel could leave the range between the two colours and spill into its
            // neighbour's bits.
            const float mix = std::min(1.0f, light + shade);
            uint32_t pixel = 0xFF000000u;
            // The alpha is opaque from the start and only the three colour channels are mixed, so
            // the alpha of the recipe's colours plays no part in a glow.
            for (const int shift : {16, 8, 0}) {
                const float value = static_cast<float>(Channel(video.dark, shift)) * (1.0f - mix) +
                                    static_cast<float>(Channel(video.bright, shift)) * mix;
                pixel |= static_cast<uint32_t>(std::lround(value)) << shift;
            }
            pixels[size_t(y) * width + x] = pixel;
        }
    }
}

// Paints the rectangle [left, right) × [top, bottom) of a picture `width`
// pixels wide in `colour`.
void FillRectangle(std::vector<uint32_t>& pixels, uint32_t width, uint32_t left, uint32_t top, uint32_t right,
                   uint32_t bottom, uint32_t colour)
{
    // Nothing is clipped, so callers keep the rectangle inside the picture. One whose right or
    // bottom edge does not pass its left or top paints nothing.
    for (uint32_t y = top; y < bottom; ++y)
        for (uint32_t x = left; x < right; ++x)
            pixels[size_t(y) * width + x] = colour;
}

void PaintKnob(const VideoRecipe& video, uint32_t frame, std::vector<uint32_t>& pixels)
{
    const uint32_t width = video.shape.width;
    const uint32_t height = video.shape.height;
    pixels.assign(size_t(width) * height, video.dark);
    const uint32_t knob = std::max(2u, width / 8);
    const uint32_t travel = width - knob;
    // Multiplying before dividing keeps the integer steps even. For a width of 160 and 11 frames
    // the knob is 20 wide and travels 140: frame 5 puts it at 70 and frame 10 at 140, where its
    // right edge meets the strip's end.
    const uint32_t left = travel * frame / (video.shape.frames - 1);
    FillRectangle(pixels, width, left, height / 4, left + knob, height - height / 4, video.bright);
}

void PaintLever(const VideoRecipe& video, uint32_t frame, std::vector<uint32_t>& pixels)
{
    const uint32_t width = video.shape.width;
    const uint32_t height = video.shape.height;
    pixels.assign(size_t(width) * height, video.dark);
    const auto fill = [&](uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, uint32_t colour) {
        FillRectangle(pixels, width, left, top, right, bottom, colour);
    };
    const uint32_t top = height / 8, bottom = height - height / 8;
    // This is the number of the last frame, counted from 0, and so the divisor at which both
    // movements are complete.
    const uint32_t frames = video.shape.frames - 1;
    // The window: its light below the shutter, which rises as the lever
    // does.
    const uint32_t windowLeft = width / 16, windowRight = width * 10 / 16;
    // Frame 0 gives 0 and an empty rectangle, the shut window; the last frame gives the full
    // height between the margins.
    const uint32_t open = (bottom - top) * frame / frames;
    fill(windowLeft, bottom - open, windowRight, bottom, video.bright);
    // The slot, darker than the wall, and the handle up it.
    const uint32_t slotLeft = width * 12 / 16, slotRight = width * 14 / 16;
    // Halves each colour channel at once. The mask drops the bit that the shift carries down from
    // the channel above, and the alpha is put back unhalved: 0xFF406081 becomes 0xFF203040.
    fill(slotLeft, top, slotRight, bottom, ((video.dark >> 1) & 0x007F7F7Fu) | (video.dark & 0xFF000000u));
    const uint32_t handle = std::max(2u, height / 8);
    // The handle's own height is taken off its way, so it stays within the slot. At a height of
    // 160 the slot runs from 20 to 140 and the handle is 20 high: its top goes from 120 in frame 0
    // to 20 in the last.
    const uint32_t handleTop = bottom - handle - (bottom - top - handle) * frame / frames;
    // Painted after the slot to lie over it, and a little wider on both sides.
    fill(slotLeft - width / 32, handleTop, slotRight + width / 32, handleTop + handle, video.bright);
}

void PaintLabelled(const VideoRecipe& video, uint32_t frame, const Lettering& lettering, std::vector<uint32_t>& pixels)
{
    // The glow comes first because it refills the whole buffer and would wipe out a label painted
    // before it.
    PaintGlow(video, frame, pixels);
    const uint32_t scale = lettering.FittingScale(video.label, video.shape.width, video.shape.height);
    lettering.Paint(pixels, video.shape.width, video.shape.height, video.label, std::max(1u, scale), video.ink);
}

void PaintDigit(const VideoRecipe& video, uint32_t frame, const Lettering& lettering, std::vector<uint32_t>& pixels)
{
    const uint32_t width = video.shape.width;
    const uint32_t height = video.shape.height;
    pixels.assign(size_t(width) * height, video.dark);
    // The remainder turns frame 10 back into the 0 that follows the 9.
    const std::string digit(1, static_cast<char>('0' + frame % 10));
    lettering.Paint(pixels, width, height, digit, std::max(1u, lettering.FittingScale(digit, width, height)),
                    video.bright);
}

std::vector<std::string> WritePanels(const NodePanels& panels, const std::string& context,
                                     const std::filesystem::path& folder, const std::filesystem::path& videoFolder,
                                     const Lettering* lettering)
{
    std::vector<std::string> records;
    for (const PanelRecipe& panel : panels.panels) {
        WriteFile(folder / (panel.name + ".bin"), PanelRecord(panel));
        records.push_back(panel.name + ".bin");
    }
    for (const VideoRecipe& video : panels.videos) {
        // The context in the file name keeps videos of the same name in different contexts apart
        // within one video folder.
        const std::string file = context + "_" + video.name + ".avi";
        std::filesystem::create_directories(videoFolder);
        EncodeVideo(videoFolder / file, video.shape,
                    [&](uint32_t frame, std::vector<uint32_t>& pixels) {
                        // Without lettering, digit and labelled videos fall through to the plain
                        // glow at the end, which needs no letters; the pointer is followed only
                        // after this test.
                        if (video.kind == VideoRecipe::Kind::Digits && lettering)
                            PaintDigit(video, frame, *lettering, pixels);
                        else if (video.kind == VideoRecipe::Kind::Labelled && lettering)
                            PaintLabelled(video, frame, *lettering, pixels);
                        else if (video.kind == VideoRecipe::Kind::Knob)
                            PaintKnob(video, frame, pixels);
                        else if (video.kind == VideoRecipe::Kind::Lever)
                            PaintLever(video, frame, pixels);
                        else
                            PaintGlow(video, frame, pixels);
                    });
        // The record names the film by its path under "/video/", whatever videoFolder is on disk:
        // video "lamp" of context "hall" is stored as "/video/hall_lamp.avi".
        WriteFile(folder / (video.name + ".bin"), VideoRecord(video, "/video/" + file));
        records.push_back(video.name + ".bin");
    }
    return records;
}

} // namespace demo
