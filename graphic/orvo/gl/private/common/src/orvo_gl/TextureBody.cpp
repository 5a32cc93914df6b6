/*
 * Keeps a texture's description and, when needed, a system-memory copy of its levels, one
 * allocation that the level records point into. Setup lays out the level chain and allocates the
 * copy at once, except for a render target. Modifying, asking for an address and cloning can all
 * lead to EnsureCopy, which allocates a missing copy and reads OpenGL's pixels back when they were
 * given up to it. A Texture owns its Body and deletes it; Clone builds a second Body and copies
 * the levels across.
 */
#include <orvo_gl/TextureBody.h>

#include <orvo_gl/FormatTable.h>

#include <base/AllocationOperators.h>

#include <cstring>
#include <memory>

namespace orvo_api {

namespace {

// Halves a side for the next level, stopping at 1: 5 gives 2, then 1, then 1 again.
uint16_t Halve(uint16_t side)
{
    return side > 1 ? static_cast<uint16_t>(side / 2) : side;
}

} // namespace

uint32_t ComputeLevelSize(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth,
                          uint8_t bitsPerPixel)
{
    const uint64_t bits = uint64_t{depth} * width * height * bitsPerPixel;
    auto size = static_cast<uint32_t>(bits / 8);
    // A 2×2 level at 4 bits per pixel works out at 2 bytes, yet a DXT1 block takes 8.
    if (format == gfx_tools::PIXELFORMAT_DXT1 && size < 8)
        size = 8;
    else if ((format == gfx_tools::PIXELFORMAT_DXT3 || format == gfx_tools::PIXELFORMAT_DXT5) && size < 16)
        size = 16;
    return size;
}

bool Texture::Body::Setup(gfx_tools::EnumPixelFormat format_, uint8_t dimensionality_, uint16_t width_,
                          uint16_t height_, uint16_t depth_, uint8_t bitsPerPixel_, uint8_t levelCount_,
                          const uint32_t* levelSizes, uint32_t access_, bool generateMipmaps_)
{
    format = format_;
    dimensionality = dimensionality_;
    width = width_;
    height = height_;
    depth = depth_;
    bitsPerPixel = bitsPerPixel_;
    levelCount = levelCount_;
    access = access_;
    generateMipmaps = generateMipmaps_;
    SelectTarget();
    const orvo_gl::FormatInfo& info = orvo_gl::GetFormatInfo(format);
    internalFormat = info.internalFormat;
    pixelFormat = info.pixelFormat;
    pixelType = info.pixelType;

    levels.assign(levelCount, Level{});
    // A side given as 0 counts as 1 in the level chain, while the field keeps the 0.
    uint16_t w = width ? width : 1;
    uint16_t h = height ? height : 1;
    uint16_t d = depth ? depth : 1;
    totalSize = 0;
    for (uint32_t index = 0; index < levelCount; ++index) {
        Level& level = levels[index];
        level.width = w;
        level.height = h;
        level.depth = d;
        level.rowPitch = static_cast<uint32_t>(uint32_t{w} * bitsPerPixel / 8);
        level.slicePitch = static_cast<uint32_t>(uint64_t{w} * h * bitsPerPixel / 8);
        // Given sizes replace the computed ones, but the pitches still come from the sides.
        // Computed at 32 bits per pixel, 8×2 with four levels takes 64, 16, 8 and 4 bytes, so
        // totalSize is 92.
        level.size = levelSizes ? levelSizes[index] : ComputeLevelSize(format, w, h, d, bitsPerPixel);
        totalSize += level.size;
        w = Halve(w);
        h = Halve(h);
        d = Halve(d);
    }
    // A render target is drawn into, its pixels live in its off-screen
    // surface: its copy is made only when its pixels are asked for.
    if (access == orvo::ACCESS_RENDER_TARGET)
        return true;
    return EnsureCopy();
}

bool Texture::Body::EnsureCopy(bool readBack)
{
    // A copy already there is left as it is, even with `readBack`.
    if (copy || totalSize == 0)
        return true;
    copy = static_cast<uint8_t*>(oxa::ClassAllocation::GeneralNew(totalSize));
    if (!copy)
        return false; // the allocator has reported it
    uint8_t* address = copy;
    // The levels lie back to back: sizes 64, 16 and 8 start at offsets 0, 64 and 80. The addresses
    // are set before the read-back, which fills the copy.
    for (Level& level : levels) {
        level.address = address;
        address += level.size;
    }
    // A copy that could not be filled is no copy: OpenGL's pixels are still
    // the only ones, or lost, never zeros in their place. A copy given up
    // once OpenGL held the pixels (a discardable texture's) is made anew
    // when asked for its pixels: it reads them back rather than holding
    // whatever its fresh memory held.
    if (copyInDriver || (readBack && HoldsPixelsInTheCurrentContext())) {
        try {
            ReadBackCopy();
        } catch (...) {
            ReleaseCopy();
            throw;
        }
    }
    // Reached only once the pixels are back. After a failed read the flag is not cleared here, so
    // the next call can try again.
    if (copyInDriver) {
        copyInDriver = false;
        keepsCopy = true;
    }
    return true;
}

void Texture::Body::ReleaseCopy()
{
    oxa::ClassAllocation::GeneralDelete(copy);
    copy = nullptr;
    for (Level& level : levels)
        level.address = nullptr;
}

Texture::Texture(orvo::Texture* owner, gfx_tools::EnumPixelFormat format, uint8_t dimensionality, uint16_t width,
                 uint16_t height, uint16_t depth, uint8_t bitsPerPixel, uint8_t levels, const uint32_t* levelSizes,
                 orvo::AccessPermissions access, orvo::ResourceUpdater*, bool generateLevels)
    : m_owner(owner), m_body(new Body)
{
    if (m_body)
        m_body->Setup(format, dimensionality, width, height, depth, bitsPerPixel, levels, levelSizes, access,
                      generateLevels);
}

Texture::Texture(orvo::Texture* owner, Body* body) : m_owner(owner), m_body(body) {}

Texture::~Texture()
{
    delete m_body;
}

void Texture::ModifyBegin(bool readBack)
{
    // Without `readBack` a fresh copy may hold anything, so the caller must write every pixel it
    // wants kept; pixels given up to OpenGL are read back either way.
    m_body->EnsureCopy(readBack);
}

void Texture::ModifyBeginRect(const orvo::RectU32&, bool readBack)
{
    m_body->EnsureCopy(readBack);
}

void Texture::GetImageLODAddress(uint8_t level, uint8_t*& address, uint32_t& pitch, uint32_t& slicePitch)
{
    // A level out of range leaves the three outputs untouched, so they need a value before the
    // call.
    if (level >= m_body->levels.size())
        return;
    if (m_body->copyInDriver || (!m_body->copy && m_body->access == orvo::ACCESS_RENDER_TARGET))
        m_body->EnsureCopy();
    const Body::Level& record = m_body->levels[level];
    address = record.address;
    pitch = record.rowPitch;
    slicePitch = record.slicePitch;
}

uint32_t Texture::GetSizeOfLODInBytes(uint8_t level) const
{
    return level < m_body->levels.size() ? m_body->levels[level].size : 0u;
}

// Walks the same level chain as Setup without allocating, so a change to one belongs in the other
// too.
uint32_t Texture::ComputeLevelSizes(gfx_tools::EnumPixelFormat format, uint8_t, uint16_t width, uint16_t height,
                                    uint16_t depth, uint8_t bitsPerPixel, uint8_t levels, const uint32_t* levelSizes)
{
    uint32_t total = 0;
    uint16_t w = width ? width : 1;
    uint16_t h = height ? height : 1;
    uint16_t d = depth ? depth : 1;
    for (uint32_t level = 0; level < levels; ++level) {
        total += levelSizes ? levelSizes[level] : ComputeLevelSize(format, w, h, d, bitsPerPixel);
        w = Halve(w);
        h = Halve(h);
        d = Halve(d);
    }
    return total;
}

bool Texture::CheckMemoryBudget(uint32_t)
{
    return true; // OpenGL manages texture memory itself
}

Texture* Texture::Clone(orvo::Texture* owner, orvo::EnumCloneType kind) const
{
    if (kind != orvo::CLONE_DEEP)
        return nullptr;
    // A copy given up to OpenGL is the source's pixels all the same.
    if (m_body->copyInDriver)
        m_body->EnsureCopy();
    const Body& from = *m_body;
    std::unique_ptr<Body> body(new Body);
    if (!body)
        return nullptr;
    std::vector<uint32_t> sizes;
    sizes.reserve(from.levels.size());
    for (const Body::Level& level : from.levels)
        sizes.push_back(level.size);
    if (!body->Setup(from.format, from.dimensionality, from.width, from.height, from.depth, from.bitsPerPixel,
                     from.levelCount, sizes.data(), from.access, from.generateMipmaps))
        return nullptr;
    // A render target whose pixels were never asked for has no copy, and its clone then starts
    // without one.
    if (from.copy) {
        // Setup skips the copy of a render target, so it is made here.
        if (!body->EnsureCopy())
            return nullptr;
        for (std::size_t index = 0; index < from.levels.size(); ++index) {
            const Body::Level& source = from.levels[index];
            const Body::Level& target = body->levels[index];
            std::memcpy(target.address, source.address, source.size < target.size ? source.size : target.size);
        }
    }
    Texture* clone = new Texture(owner, body.get());
    if (!clone)
        return nullptr;
    // Released only now that the clone owns it; on the earlier returns the pointer still frees the
    // body.
    body.release();
    clone->ModifyEnd();
    return clone;
}

} // namespace orvo_api
