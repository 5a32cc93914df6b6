// Pictures of what was rendered: the back buffer and render targets cannot
// be locked, so their pixels travel through a render target and a
// system-memory surface into the texture's level 0.

#include "Conversions.h"
#include "DeviceBody.h"
#include "Release.h"
#include "TextureBody.h"

#include <orvo/Rect.h>

#include <algorithm>
#include <cstring>

namespace orvo_api {

namespace {

// The window's size: the back buffer's, which follows the window through
// every reset.
void WindowSize(const Device& device, uint32_t& width, uint32_t& height)
{
    // The size comes from the stored body rather than from the back buffer, so it is known even
    // before a surface has been fetched.
    width = device.GetBody().width;
    height = device.GetBody().height;
}

// Turns a fraction of a side into whole pixels. The cast drops the remainder, so a side of 1023 at
// 0.5 gives 511, not 512.
int32_t Scaled(uint32_t side, float fraction)
{
    return static_cast<int32_t>(static_cast<float>(side) * fraction);
}

// Reads `source` (all of it) into a system-memory surface and copies that
// into `destination`'s rectangle.
void ReadBack(IDirect3DDevice9& d3d, IDirect3DSurface9* source, UINT width, UINT height, D3DFORMAT format,
              IDirect3DSurface9* destination)
{
    // Starts as null so that the test after the call can go by the pointer alone and needs no
    // result code.
    IDirect3DSurface9* memory = nullptr;
    d3d.CreateOffscreenPlainSurface(width, height, format, D3DPOOL_SYSTEMMEM, &memory, nullptr);
    if (memory == nullptr)
        return;
    // GetRenderTargetData neither scales nor converts: `source` must be a render target of exactly
    // this width, height and format. That is why the callers first bring the picture to the
    // texture's size and format.
    if (SUCCEEDED(d3d.GetRenderTargetData(source, memory))) {
        const RECT whole{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
        CopySurfaceRect(memory, whole, destination, whole);
    }
    memory->Release();
}

} // namespace

// Copies row by row between two lockable surfaces without scaling or converting. The row length is
// taken from the destination rectangle and the height from the smaller of the two, so callers pass
// rectangles of equal width on surfaces with the same pixel size. If a lock fails, nothing is
// copied.
void CopySurfaceRect(IDirect3DSurface9* source, const RECT& sourceRect, IDirect3DSurface9* destination,
                     const RECT& destinationRect)
{
    if (source == nullptr || destination == nullptr)
        return;
    D3DLOCKED_RECT from{};
    D3DLOCKED_RECT to{};
    if (FAILED(source->LockRect(&from, &sourceRect, D3DLOCK_READONLY)))
        return;
    if (FAILED(destination->LockRect(&to, &destinationRect, 0))) {
        // The source is already locked here and has to be unlocked before leaving, or its next
        // lock would fail.
        source->UnlockRect();
        return;
    }
    D3DSURFACE_DESC description{};
    destination->GetDesc(&description);
    // A row is as many bytes as the format's pixels take, not 4 a pixel:
    // a 16-bit texture would be written past its rows.
    const auto rowBytes = static_cast<size_t>(destinationRect.right - destinationRect.left) *
                          GetD3DFormatBytesPerPixel(description.Format);
    // LockRect returns the address of the rectangle's own first pixel, so rows count from 0 on
    // both sides. Each side steps by its own pitch, which may be longer than the row: 100 pixels
    // of 2 bytes copy 200 bytes even where the pitch is 256.
    const auto rows = static_cast<size_t>(
        std::min(destinationRect.bottom - destinationRect.top, sourceRect.bottom - sourceRect.top));
    for (size_t row = 0; row < rows; ++row)
        std::memcpy(static_cast<uint8_t*>(to.pBits) + row * static_cast<size_t>(to.Pitch),
                    static_cast<const uint8_t*>(from.pBits) + row * static_cast<size_t>(from.Pitch), rowBytes);
    destination->UnlockRect();
    source->UnlockRect();
}

// Takes `region` as fractions of the window, null meaning all of it, and picks one of three routes
// to level 0: a direct StretchRect for a render-target texture, a plain ReadBack for a whole
// window of equal size, or a temporary render target followed by ReadBack.
void Texture::CopyBackBufferToTexture(const orvo::Rect* region, bool copy, bool)
{
    Device* const device = Device::GetCurrentDevice();
    Body& body = *m_body;
    if (device == nullptr || device->GetBody().device == nullptr || body.texture == nullptr)
        return;
    IDirect3DDevice9& d3d = *device->GetBody().device;
    uint32_t windowWidth = 0;
    uint32_t windowHeight = 0;
    WindowSize(*device, windowWidth, windowHeight);
    const orvo::Rect area = region != nullptr ? *region : orvo::Rect{0.0f, 0.0f, 1.0f, 1.0f};

    // The area, y counted from the bottom of the window.
    const int32_t x0 = Scaled(windowWidth, area.m_left);
    // Direct3D rectangles count y from the top, hence the flip in `sourceRect`. In a window 600
    // high, m_top 0.25 and m_height 0.25 give y0 = 150 and h = 150, so the rectangle runs from 300
    // to 450.
    const int32_t y0 = Scaled(windowHeight, area.m_top);
    const int32_t w = Scaled(windowWidth, area.m_width);
    const int32_t h = Scaled(windowHeight, area.m_height);
    const auto H = static_cast<int32_t>(windowHeight);
    const RECT sourceRect{x0, H - y0 - h, x0 + w, H - y0};

    const auto textureWidth = static_cast<int32_t>(body.width);
    const auto textureHeight = static_cast<int32_t>(body.height);
    // `copy` decides only when the texture is larger than the area. A texture too small on either
    // side is always scaled into, and one of equal size never is. Unscaled, the picture goes to
    // the lower left corner: an area of 200x100 in a 256x256 texture lands in {0, 156, 200, 256}.
    bool stretch = copy;
    if (textureWidth < w || textureHeight < h)
        stretch = true;
    else if (textureWidth == w && textureHeight == h)
        stretch = false;
    const RECT destinationRect = stretch ? RECT{0, 0, textureWidth, textureHeight}
                                         : RECT{0, textureHeight - h, w, textureHeight};

    IDirect3DSurface9* backBuffer = nullptr;
    d3d.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    IDirect3DSurface9* surface = body.GetSurface(0);
    if (backBuffer != nullptr && surface != nullptr) {
        if (body.access == orvo::ACCESS_RENDER_TARGET) {
            d3d.StretchRect(backBuffer, &sourceRect, surface, &destinationRect, D3DTEXF_NONE);
        } else if (!stretch && textureWidth == w && textureHeight == h &&
                   static_cast<uint32_t>(w) == windowWidth && static_cast<uint32_t>(h) == windowHeight) {
            // The whole window into a texture of its size: nothing to place
            // or scale. (A smaller area into such a texture still needs its
            // rectangles, which only the render-target path honours.)
            ReadBack(d3d, backBuffer, body.width, body.height, body.d3dFormat, surface);
        } else {
            // StretchRect cannot write into a texture that is not a render target, so the picture
            // is placed or scaled in this temporary one. It has the texture's size and format, as
            // ReadBack needs.
            IDirect3DSurface9* target = nullptr;
            d3d.CreateRenderTarget(body.width, body.height, body.d3dFormat, D3DMULTISAMPLE_NONE, 0, FALSE, &target,
                                   nullptr);
            if (target != nullptr) {
                if (SUCCEEDED(d3d.StretchRect(backBuffer, &sourceRect, target, &destinationRect, D3DTEXF_NONE)))
                    ReadBack(d3d, target, body.width, body.height, body.d3dFormat, surface);
                target->Release();
            }
        }
    }
    // GetBackBuffer and GetSurface each handed out a reference. One left on the back buffer would
    // make the next device reset fail.
    ReleaseAndClear(surface);
    ReleaseAndClear(backBuffer);
}

// Copies a part of this texture, scaled to fill level 0 of `destination`. The region is a fraction
// of the requested size, not of this texture's size, because the picture may fill only the lower
// left corner, where CopyBackBufferToTexture puts it.
void Texture::CreateModifiableTexture(Texture* destination, uint16_t requestedWidth, uint16_t requestedHeight,
                                      const orvo::Rect* region)
{
    Device* const device = Device::GetCurrentDevice();
    Body& body = *m_body;
    if (device == nullptr || device->GetBody().device == nullptr || destination == nullptr || body.texture == nullptr)
        return;
    IDirect3DDevice9& d3d = *device->GetBody().device;
    Body& to = destination->GetBody();
    const orvo::Rect area = region != nullptr ? *region : orvo::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const int32_t left = Scaled(requestedWidth, area.m_left);
    const int32_t right = left + Scaled(requestedWidth, area.m_width);
    // Measured up from the texture's lower edge: with a texture 512 high, a requested height of
    // 400 and the full region, bottom is 512 and top is 112.
    const int32_t bottom = static_cast<int32_t>(body.height) - Scaled(requestedHeight, area.m_top);
    const int32_t top = bottom - Scaled(requestedHeight, area.m_height);
    const RECT sourceRect{left, top, right, bottom};

    IDirect3DSurface9* source = body.GetSurface(0);
    IDirect3DSurface9* surface = to.GetSurface(0);
    IDirect3DSurface9* target = nullptr;
    // The target takes its size from the destination and its format from this texture. It is made
    // only if both surfaces exist, so the test of `target` below covers all three.
    if (source != nullptr && surface != nullptr)
        d3d.CreateRenderTarget(to.width, to.height, body.d3dFormat, D3DMULTISAMPLE_NONE, 0, FALSE, &target, nullptr);
    if (target != nullptr) {
        const RECT whole{0, 0, static_cast<int32_t>(to.width), static_cast<int32_t>(to.height)};
        if (SUCCEEDED(d3d.StretchRect(source, &sourceRect, target, &whole, D3DTEXF_NONE)))
            ReadBack(d3d, target, to.width, to.height, body.d3dFormat, surface);
        target->Release();
    }
    ReleaseAndClear(surface);
    ReleaseAndClear(source);
}

} // namespace orvo_api
