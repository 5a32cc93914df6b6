// A texture's sizes, apart from its storage: these need no back end, so the
// device code of a back end can use them before it has textures of its own.

#include <orvo/Texture.h>

#include <orvo/Configuration.h>

namespace orvo {

namespace {

// The smallest side of a render target.
constexpr uint16_t kMinRenderTargetSide = 16;

bool IsBlockCompressed(gfx_tools::EnumPixelFormat format)
{
    return format >= gfx_tools::PIXELFORMAT_DXT1 && format <= gfx_tools::PIXELFORMAT_DXT5;
}

bool IsPowerOfTwo(uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// The power of two at or below `value` (at or above it when `up`), at most
// the largest a 16-bit side can hold.
uint16_t ToPowerOfTwo(uint16_t value, bool up)
{
    if (value == 0 || IsPowerOfTwo(value))
        return value;
    uint32_t power = 1;
    while (power * 2 <= value)
        power *= 2;
    if (up && power < 0x8000u)
        power *= 2;
    return static_cast<uint16_t>(power);
}

uint16_t AtLevel(uint16_t side, uint8_t level)
{
    const uint32_t shifted = level < 16 ? static_cast<uint32_t>(side) >> level : 0u;
    return static_cast<uint16_t>(shifted ? shifted : 1u);
}

} // namespace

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

void Texture::FitSizeToPow2IfNeeded(uint16_t& width, uint16_t& height, uint8_t levels,
                                    gfx_tools::EnumPixelFormat format, AccessPermissions access)
{
    const Configuration* configuration = Configuration::Get();
    if (!configuration)
        return;
    const Configuration::Caps::Texture& caps = configuration->caps.texture;
    const bool scaleUp = configuration->general.scale_textures_up_on_resize;
    const bool renderTarget = access == ACCESS_RENDER_TARGET;

    const bool mustBePow2 = caps.must_be_pow2 || (caps.must_be_pow2_if_renderable && renderTarget);
    const bool exempt = caps.may_not_be_pow2_exception && !IsBlockCompressed(format) && levels == 1 && renderTarget;
    if (renderTarget) {
        if (width < kMinRenderTargetSide)
            width = kMinRenderTargetSide;
        if (height < kMinRenderTargetSide)
            height = kMinRenderTargetSide;
    }
    if (mustBePow2 && !exempt) {
        width = ToPowerOfTwo(width, scaleUp);
        height = ToPowerOfTwo(height, scaleUp);
    }
    if (caps.must_be_square && width != height) {
        const uint16_t side = scaleUp ? (width > height ? width : height) : (width < height ? width : height);
        width = height = side;
    }
}

} // namespace orvo
