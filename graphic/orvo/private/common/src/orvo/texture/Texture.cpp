/*
 * Holds the platform-independent description of a texture and leaves its pixels to an
 * orvo_api::Texture built from that description. Create and Recreate share Init, which converts
 * the format, fits the size, computes the bytes, consults the memory budget and only then builds
 * the implementation. Resize rebuilds it for a new size, and Clone copies the fields before asking
 * the implementation to clone itself. Writing pixels is bracketed by ModifyBegin or
 * ModifyBeginRect and ModifyEnd, which, like the other forwarding calls, need an implementation to
 * exist.
 */
#include <orvo/Texture.h>

#include <orvo/Configuration.h>
#include <orvo_api/Module.h>
#include <orvo_api/Texture.h>

#include <base/AllocationOperators.h>

namespace orvo {

namespace {

// Halves the side once per level and stops at 1: a side of 5 gives 5, 2, 1, 1.
uint16_t AtLevel(uint16_t side, uint8_t level)
{
    // A 16-bit side is used up after 16 shifts, and the test also keeps the shift below 32, beyond
    // which its result is undefined.
    const uint32_t shifted = level < 16 ? static_cast<uint32_t>(side) >> level : 0u;
    return static_cast<uint16_t>(shifted ? shifted : 1u);
}

} // namespace

// Being noexcept, a null result makes the new expression yield null without running the
// constructor; the null checks in Create and Clone rely on this.
void* Texture::operator new(std::size_t size) noexcept
{
    return oxa::ClassAllocation::GeneralNew(size);
}

void Texture::operator delete(void* block) noexcept
{
    oxa::ClassAllocation::GeneralDelete(block);
}

// Also noexcept, so a failed allocation shows as a null pointer rather than an exception.
void* CubeTexture::operator new(std::size_t size) noexcept
{
    return oxa::ClassAllocation::GeneralNew(size);
}

void CubeTexture::operator delete(void* block) noexcept
{
    oxa::ClassAllocation::GeneralDelete(block);
}

Texture* Texture::Create(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth,
                         uint8_t levels, AccessPermissions access, ResourceUpdater* updater,
                         const uint32_t* levelSizes, bool generateLevels)
{
    Texture* texture = new Texture;
    if (!texture)
        return nullptr;
    texture->Init(format, width, height, depth, levels, access, updater, levelSizes, generateLevels);
    return texture;
}

Texture::~Texture()
{
    // The implementation was given a pointer to this texture, so it is let go while the members
    // still exist.
    m_impTexture.Reset();
}

void Texture::Init(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth,
                   uint8_t levels, AccessPermissions access, ResourceUpdater* updater, const uint32_t* levelSizes,
                   bool generateLevels)
{
    m_access = access;
    // Must come before the fitting and the size computations, which use the converted format.
    SetPixelFormat(format);
    m_numberOfLevels = levels;
    // The requested size keeps what the caller asked for, while the other set is changed by the
    // fitting below.
    m_requestedWidth = m_width = width;
    m_requestedHeight = m_height = height;
    m_requestedDepth = m_depth = depth;
    m_dimensionality = ComputeDimensionality(width, height, depth);
    // With power-of-two sides required, 100 by 60 becomes 64 by 32, or 128 by 64 when scaling up;
    // the requested size stays 100 by 60.
    FitSizeToPow2IfNeeded(m_width, m_height, m_numberOfLevels, m_pixelFormat, m_access);
    m_updater = updater;
    m_bitsPerPixel = ComputeBitsPerPixel(m_pixelFormat);
    // Computed from the fitted size, since that is what the implementation will hold.
    m_sizeInBytes = orvo_api::Texture::ComputeLevelSizes(m_pixelFormat, m_dimensionality, m_width, m_height, m_depth,
                                                         m_bitsPerPixel, m_numberOfLevels, levelSizes);
    ApplyMemoryBudget();
    CreateImplementation(levelSizes, generateLevels);
}

void Texture::ApplyMemoryBudget()
{
    // Only access values 2 to 7 are subject to the budget. A refusal is no failure: the texture
    // falls back to default access, so this has to run before the implementation is built with
    // m_access.
    if (m_access >= 2 && m_access <= 7 && !orvo_api::Texture::CheckMemoryBudget(m_sizeInBytes))
        m_access = ACCESS_DEFAULT;
}

void Texture::CreateImplementation(const uint32_t* levelSizes, bool generateLevels)
{
    // Lets go of the old implementation before the new one is built, so this texture does not hold
    // both at once.
    m_impTexture.Reset();
    m_impTexture = new orvo_api::Texture(this, m_pixelFormat, m_dimensionality, m_width, m_height, m_depth,
                                         m_bitsPerPixel, m_numberOfLevels, levelSizes, m_access, m_updater,
                                         generateLevels);
}

void Texture::SetPixelFormat(gfx_tools::EnumPixelFormat format)
{
    // The format asked for is kept beside the converted one, as the platform may store another.
    m_requestedPixelFormat = format;
    m_pixelFormat = orvo_api::ConvertPixelFormat(format);
}

void Texture::Recreate(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth,
                       uint8_t levels, AccessPermissions access, ResourceUpdater* updater)
{
    // The object keeps its identity, so holders of a pointer to it see the new contents.
    Init(format, width, height, depth, levels, access, updater, nullptr, false);
}

void Texture::Resize(uint16_t width, uint16_t height)
{
    m_requestedWidth = m_width = width;
    m_requestedHeight = m_height = height;
    // The result is always a single slice, even if the texture had depth before.
    m_requestedDepth = m_depth = 1;
    m_dimensionality = height == 1 ? 1 : 2;
    FitSizeToPow2IfNeeded(m_width, m_height, m_numberOfLevels, m_pixelFormat, m_access);
    m_impTexture.Reset();
    m_sizeInBytes = orvo_api::Texture::ComputeLevelSizes(m_pixelFormat, m_dimensionality, m_width, m_height, m_depth,
                                                         m_bitsPerPixel, m_numberOfLevels, nullptr);
    // The old pixels are not carried over to the new implementation.
    CreateImplementation(nullptr, false);
}

Resource* Texture::Clone(EnumCloneType kind)
{
    // A shared clone is this very object, so a change through either pointer shows in both.
    if (kind == CLONE_SHARED)
        return this;
    if (kind != CLONE_DEEP)
        return nullptr;
    Texture* copy = new Texture;
    if (!copy)
        return nullptr;
    copy->m_numberOfLevels = m_numberOfLevels;
    copy->m_dimensionality = m_dimensionality;
    copy->m_pixelFormat = m_pixelFormat;
    copy->m_requestedPixelFormat = m_requestedPixelFormat;
    copy->m_width = m_width;
    copy->m_height = m_height;
    copy->m_depth = m_depth;
    copy->m_requestedWidth = m_requestedWidth;
    copy->m_requestedHeight = m_requestedHeight;
    copy->m_requestedDepth = m_requestedDepth;
    copy->m_bitsPerPixel = m_bitsPerPixel;
    copy->m_access = m_access;
    copy->m_sizeInBytes = m_sizeInBytes;
    copy->m_updater = m_updater;
    copy->m_transparency = m_transparency;
    // The copy needs memory of its own, so the budget is asked again; a refusal lowers the access
    // of the copy only.
    copy->ApplyMemoryBudget();
    if (m_impTexture)
        copy->m_impTexture = m_impTexture->Clone(copy, kind);
    return copy;
}

Texture* Texture::CreateModifiableTexture(const Rect* region)
{
    // The region's sides are fractions of the texture, and no region means all of it. Half of a
    // width of 101 gives 50, as the conversion truncates.
    const float sx = region ? region->m_width : 1.0f;
    const float sy = region ? region->m_height : 1.0f;
    const auto width = static_cast<uint16_t>(static_cast<float>(m_requestedWidth) * sx);
    const auto height = static_cast<uint16_t>(static_cast<float>(m_requestedHeight) * sy);
    Texture* texture = Create(m_pixelFormat, width, height, m_depth, m_numberOfLevels, ACCESS_DEFAULT, nullptr);
    if (!texture)
        return nullptr;
    // Pixels are transferred only when both sides have an implementation; otherwise the new
    // texture is returned without them.
    if (m_impTexture && texture->m_impTexture)
        m_impTexture->CreateModifiableTexture(texture->m_impTexture.Get(), m_requestedWidth, m_requestedHeight,
                                              region);
    return texture;
}

// Answers the size as stored, after fitting; GetRequestedTextureDimensions answers the size the
// caller asked for.
void Texture::GetTextureDimensions(uint16_t& width, uint16_t& height, uint16_t& depth, uint8_t level) const
{
    width = AtLevel(m_width, level);
    height = AtLevel(m_height, level);
    depth = AtLevel(m_depth, level);
}

void Texture::GetRequestedTextureDimensions(uint16_t& width, uint16_t& height, uint16_t& depth, uint8_t level) const
{
    width = AtLevel(m_requestedWidth, level);
    height = AtLevel(m_requestedHeight, level);
    depth = AtLevel(m_requestedDepth, level);
}

// Only records the numbers: neither the implementation nor the byte size is rebuilt here.
void Texture::SetTextureDimensions(uint16_t width, uint16_t requestedWidth, uint16_t height,
                                   uint16_t requestedHeight, uint16_t depth)
{
    m_width = width;
    m_requestedWidth = requestedWidth;
    m_height = height;
    m_requestedHeight = requestedHeight;
    m_depth = m_requestedDepth = depth;
    m_dimensionality = ComputeDimensionality(width, height, depth);
}

void Texture::ModifyBegin(bool readBack)
{
    m_modifying = true;
    m_impTexture->ModifyBegin(readBack);
}

void Texture::ModifyBeginRect(const RectU32& rect, bool readBack)
{
    m_modifying = true;
    m_impTexture->ModifyBeginRect(rect, readBack);
}

void Texture::GetImageLODAddress(uint8_t level, uint8_t*& address, uint32_t& pitch, uint32_t& slicePitch)
{
    m_impTexture->GetImageLODAddress(level, address, pitch, slicePitch);
}

void Texture::ModifyEnd()
{
    m_impTexture->ModifyEnd();
    // Set once the implementation has finished, and not cleared by later modifications.
    m_writtenOnce = true;
    m_modifying = false;
}

uint32_t Texture::GetSizeOfLODInBytes(uint8_t level) const
{
    return m_impTexture->GetSizeOfLODInBytes(level);
}

void Texture::CopyBackBufferToTexture(const Rect* region, bool copy, bool withAlpha)
{
    m_impTexture->CopyBackBufferToTexture(region, copy, withAlpha);
}

uint8_t Texture::ComputeBitsPerPixel(gfx_tools::EnumPixelFormat format)
{
    const gfx_tools::PixelFormat* description = gfx_tools::PixelFormat::GetPixelFormat(format);
    // A format without a description counts as 0 bits.
    return description ? description->GetBitsPerPixel() : 0;
}

// The width plays no part: 64 by 1 by 1 is one-dimensional, 64 by 64 by 1 two-dimensional, and a
// depth other than 1 makes it three-dimensional.
uint8_t Texture::ComputeDimensionality(uint16_t, uint16_t height, uint16_t depth)
{
    if (depth == 1)
        return height == 1 ? 1 : 2;
    return 3;
}

} // namespace orvo
