// How a texture's size is fitted to what the platform can hold, apart from
// the texture: it needs no back end, so a back end's device code can use it
// before that back end has textures of its own.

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

} // namespace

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
