/*
 * Stores textures as one zero-filled memory buffer per level and logs the operations on them.
 * ComputeLayout is the base of it all: the constructor sizes the buffers by it, GetImageLODAddress
 * reports its pitches, and ComputeLevelSizes adds up its sizes. Callers write pixels straight
 * through the returned address, so ModifyBegin and ModifyEnd just leave log lines. The number of
 * levels is fixed at construction, and the accessors check against it.
 */
#include <orvo_api/Texture.h>
#include <orvo_recording/Recorder.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvo_api {

namespace {

orvo_recording::Recorder& Log()
{
    return orvo_recording::Recorder::Get();
}

// Relies on the DXT formats standing next to each other in the enumeration, from DXT1 to DXT5.
bool IsBlockCompressed(gfx_tools::EnumPixelFormat format)
{
    return format >= gfx_tools::PIXELFORMAT_DXT1 && format <= gfx_tools::PIXELFORMAT_DXT5;
}

// Gives a side's length at a level, never below 1: 5 becomes 2 at level 1, 1 at level 2 and stays
// 1 from there. Shifting a 32-bit value by 32 or more is undefined, hence the test on the level.
uint32_t Halved(uint32_t side, uint32_t level)
{
    const uint32_t value = level < 32 ? side >> level : 0u;
    return value ? value : 1u;
}

// The layout of one level: bytes per row (of blocks, when compressed), rows
// per slice and slices.
struct LevelLayout {
    uint32_t m_pitch;
    uint32_t m_rows;
    uint32_t m_slices;

    uint32_t GetSlicePitch() const { return m_pitch * m_rows; }
    uint32_t GetSize() const { return GetSlicePitch() * m_slices; }
};

// Sides are halved first and then rounded up to blocks or bytes. A 10 by 10 DXT1 level has (10 +
// 3) / 4 = 3 blocks a row, so a pitch of 24 bytes, 3 rows and 72 bytes a slice. Uncompressed, 5
// pixels of 4 bits take (20 + 7) / 8 = 3 bytes.
LevelLayout ComputeLayout(gfx_tools::EnumPixelFormat format, uint32_t width, uint32_t height, uint32_t depth,
                          uint8_t bitsPerPixel, uint32_t level)
{
    const uint32_t w = Halved(width, level);
    const uint32_t h = Halved(height, level);
    const uint32_t d = Halved(depth, level);
    if (IsBlockCompressed(format)) {
        // 4 by 4 blocks of 8 bytes (DXT1) or 16: a level takes at least one.
        const uint32_t blockBytes = format == gfx_tools::PIXELFORMAT_DXT1 ? 8u : 16u;
        return {std::max(1u, (w + 3) / 4) * blockBytes, std::max(1u, (h + 3) / 4), d};
    }
    return {(w * bitsPerPixel + 7) / 8, h, d};
}

} // namespace

// The recorded pixels: one buffer per level.
struct Texture::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    gfx_tools::EnumPixelFormat m_format;
    uint16_t m_width;
    uint16_t m_height;
    uint16_t m_depth;
    uint8_t m_bitsPerPixel;
    std::vector<LevelLayout> m_layouts;
    std::vector<std::vector<uint8_t>> m_levels;
};

Texture::Texture(orvo::Texture* owner, gfx_tools::EnumPixelFormat format, uint8_t dimensionality, uint16_t width,
                 uint16_t height, uint16_t depth, uint8_t bitsPerPixel, uint8_t levels, const uint32_t* levelSizes,
                 orvo::AccessPermissions access, orvo::ResourceUpdater*, bool generateLevels)
    : m_owner(owner), m_body(new Body)
{
    Log().Record("Texture::Create %d %u %u %u %u %u %u %d", static_cast<int>(format), dimensionality, width, height,
                 depth, levels, access, generateLevels);
    m_body->m_format = format;
    m_body->m_width = width;
    m_body->m_height = height;
    m_body->m_depth = depth;
    m_body->m_bitsPerPixel = bitsPerPixel;
    for (uint32_t level = 0; level < levels; ++level) {
        LevelLayout layout = ComputeLayout(format, width, height, depth, bitsPerPixel, level);
        m_body->m_layouts.push_back(layout);
        // The caller's sizes can enlarge a buffer but not shrink it below the layout, because the
        // row copies and reported pitches count on the full layout. A 4 by 4 level of 32 bits
        // needs 64 bytes: a given size of 48 still allocates 64, one of 80 allocates 80.
        const uint32_t size = levelSizes ? levelSizes[level] : layout.GetSize();
        m_body->m_levels.emplace_back(std::max(size, layout.GetSize()), uint8_t{0});
    }
}

gfx_tools::EnumPixelFormat Texture::GetPixelFormatInfo(gfx_tools::EnumPixelFormat format)
{
    return format; // the recording platform holds every format
}

// Takes over a body that is already filled, for Clone; the destructor deletes it. No
// "Texture::Create" line is logged on this path.
Texture::Texture(orvo::Texture* owner, Body* body) : m_owner(owner), m_body(body) {}

Texture::~Texture()
{
    delete m_body;
}

void Texture::ModifyBegin(bool readBack)
{
    Log().Record("Texture::ModifyBegin %d", readBack);
}

void Texture::ModifyBeginRect(const orvo::RectU32& rect, bool readBack)
{
    Log().Record("Texture::ModifyBeginRect %u %u %u %u %d", rect.m_left, rect.m_top, rect.m_width, rect.m_height,
                 readBack);
}

void Texture::GetImageLODAddress(uint8_t level, uint8_t*& address, uint32_t& pitch, uint32_t& slicePitch)
{
    // A level that does not exist yields null and zero pitches. Otherwise the pointer leads into
    // the level's own buffer and holds until the texture is destroyed, as the buffers are not
    // resized after construction; slice n starts n * slicePitch bytes in.
    if (level >= m_body->m_levels.size()) {
        address = nullptr;
        pitch = slicePitch = 0;
        return;
    }
    address = m_body->m_levels[level].data();
    pitch = m_body->m_layouts[level].m_pitch;
    slicePitch = m_body->m_layouts[level].GetSlicePitch();
}

void Texture::ModifyEnd()
{
    Log().Record("Texture::ModifyEnd");
}

uint32_t Texture::GetSizeOfLODInBytes(uint8_t level) const
{
    // Reports the allocated size, which exceeds the layout's when the caller asked for more at
    // creation.
    return level < m_body->m_levels.size() ? static_cast<uint32_t>(m_body->m_levels[level].size()) : 0u;
}

// Logs the request only; the stored pixels do not change.
void Texture::CopyBackBufferToTexture(const orvo::Rect* region, bool copy, bool withAlpha)
{
    Log().Record("Texture::CopyBackBufferToTexture %s %d %d", region ? "region" : "all", copy, withAlpha);
}

// Copies level 0 of this texture into level 0 of the target without scaling, starting at the
// region's corner. The call is logged even when nothing can be copied.
void Texture::CreateModifiableTexture(Texture* target, uint16_t requestedWidth, uint16_t requestedHeight,
                                      const orvo::Rect* region)
{
    Log().Record("Texture::CreateModifiableTexture %u %u %s", requestedWidth, requestedHeight,
                 region ? "region" : "all");
    if (m_body->m_levels.empty() || target->m_body->m_levels.empty())
        return;
    // The rows of the region, as far as both textures reach.
    const LevelLayout& from = m_body->m_layouts[0];
    const LevelLayout& to = target->m_body->m_layouts[0];
    // The region's corner is a fraction of the requested size, cut to whole pixels: 0.25 of 64
    // gives column 16, and at 32 bits a pixel that is byte 64 of the row.
    const uint32_t left = region ? static_cast<uint32_t>(region->m_left * static_cast<float>(requestedWidth)) : 0u;
    const uint32_t top = region ? static_cast<uint32_t>(region->m_top * static_cast<float>(requestedHeight)) : 0u;
    const uint32_t pixelBytes = std::max<uint32_t>(1u, m_body->m_bitsPerPixel / 8u);
    const uint32_t offset = left * pixelBytes;
    // A start beyond the source row leaves nothing to copy, and returning here keeps the unsigned
    // subtraction below from wrapping.
    if (offset >= from.m_pitch)
        return;
    // The shorter side wins: with a source pitch of 256, an offset of 64 and a target pitch of
    // 128, each row copies min(192, 128) = 128 bytes. The loop stops at the last row of either
    // texture and, as m_rows counts one slice, stays in the first slice.
    const uint32_t rowBytes = std::min(from.m_pitch - offset, to.m_pitch);
    for (uint32_t row = 0; row < to.m_rows && top + row < from.m_rows; ++row)
        std::memcpy(target->m_body->m_levels[0].data() + row * to.m_pitch,
                    m_body->m_levels[0].data() + (top + row) * from.m_pitch + offset, rowBytes);
}

Texture* Texture::Clone(orvo::Texture* owner, orvo::EnumCloneType kind) const
{
    Log().Record("Texture::Clone %d", static_cast<int>(kind));
    // Copying the body copies its vectors, so the clone has its own pixels and later writes to one
    // texture do not show in the other.
    Body* body = new Body(*m_body);
    if (!body)
        return nullptr;
    Texture* copy = new Texture(owner, body);
    if (!copy)
        delete body;
    return copy;
}

// Adds up the given sizes, or the computed ones when there are none: a 4 by 4 texture of 32 bits
// with 3 levels takes 64 + 16 + 4 = 84 bytes.
uint32_t Texture::ComputeLevelSizes(gfx_tools::EnumPixelFormat format, uint8_t, uint16_t width, uint16_t height,
                                    uint16_t depth, uint8_t bitsPerPixel, uint8_t levels, const uint32_t* levelSizes)
{
    uint32_t total = 0;
    for (uint32_t level = 0; level < levels; ++level)
        total += levelSizes ? levelSizes[level]
                            : ComputeLayout(format, width, height, depth, bitsPerPixel, level).GetSize();
    return total;
}

bool Texture::CheckMemoryBudget(uint32_t)
{
    // The byte count plays no part: the Recorder's flag alone decides, and Recorder::Reset clears
    // it so that requests pass again.
    return !Log().m_refuseMemoryBudget;
}

} // namespace orvo_api
