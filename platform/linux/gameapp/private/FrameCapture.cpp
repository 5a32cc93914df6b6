#include "FrameCapture.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Device.h>
#include <orvo/Texture.h>

#include <loaders/Configuration.h>
#include <loaders/ImageCreator.h>
#include <loaders/ImageInfo.h>
#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

// The texture's level 0 as 32-bit pixels, `width` by `height`; false when
// the lock gives no memory.
bool ReadPixels(orvo::Texture& texture, uint32_t width, uint32_t height, std::vector<uint32_t>& pixels)
{
    pixels.assign(static_cast<size_t>(width) * height, 0u);
    texture.ModifyBegin(true);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    texture.GetImageLODAddress(0, address, pitch, slicePitch);
    const bool locked = address && pitch > 0;
    if (locked) {
        const uint32_t rows = std::min<uint32_t>(height, texture.GetSizeOfLODInBytes(0) / pitch);
        const uint32_t columns = std::min<uint32_t>(width, pitch / 4u);
        for (uint32_t y = 0; y < rows; ++y)
            std::memcpy(&pixels[size_t(y) * width], address + size_t(y) * pitch, columns * 4u);
    }
    texture.ModifyEnd();
    return locked;
}

// The colour of the 0xAARRGGBB pixel weighed by its alpha, over black.
uint32_t OverBlack(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0xFF)
        return pixel;
    uint32_t out = 0;
    for (const uint32_t shift : {0u, 8u, 16u}) {
        const uint32_t product = ((pixel >> shift) & 0xFFu) * alpha + 0x80u;
        out |= ((product + (product >> 8)) >> 8) << shift;
    }
    return out;
}

// True when `texture` is at least `width` by `height`, with its width in `side`.
bool HoldsWindow(orvo::Texture* texture, uint32_t width, uint32_t height, uint32_t& side)
{
    if (!texture)
        return false;
    uint16_t textureWidth = 0, textureHeight = 0, depth = 0;
    texture->GetTextureDimensions(textureWidth, textureHeight, depth);
    side = textureWidth;
    return textureWidth >= width && textureHeight >= height;
}

// The window as drawn so far, row 0 at the top, opaque. The back buffer
// cannot be locked: it is copied into a texture, whose pixels are read back. Only the window's rows are kept, each moved into
// place, so that a capture holds the copy and one picture of the window.
bool ReadWindow(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height)
{
    tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast();
    orvo::Device* device = module ? module->GetDevice() : nullptr;
    if (!device)
        return false;
    device->GetWindowSize(width, height);
    if (width == 0 || height == 0 || width > 2048 || height > 2048)
        return false;
    // A texture of the window's size where the device makes one, else one of
    // power-of-two sides that holds it: the window is copied into it at its
    // own scale, row y into row y, never shrunk to fit.
    uint32_t sideX = 0;
    {
        oxa::RefPtr<orvo::Texture> picture(device->CopyBackBufferToTexture(false, nullptr, false, width, height));
        if (!HoldsWindow(picture.Get(), width, height, sideX))
            picture = device->CopyBackBufferToTexture(false, nullptr, false, std::bit_ceil(width), std::bit_ceil(height));
        if (!HoldsWindow(picture.Get(), width, height, sideX) || !ReadPixels(*picture, sideX, height, pixels))
            return false;
    }
    // The copy holds the window's top row first. A capture shows the window
    // as a canvas drawing the copy over a black target would: each colour
    // weighed by the window's alpha (less than one where the interface bar
    // is drawn translucent), rounded as the driver's blend rounds, which
    // x * a / 255 to the nearest is. Rows move down to their place in the
    // window's width, never over one still to be read (row y goes to
    // y * width <= y * sideX).
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[size_t(y) * sideX + x];
            pixels[size_t(y) * width + x] = OverBlack(pixel) | 0xFF000000u;
        }
    }
    pixels.resize(size_t(width) * height);
    return true;
}

std::string EncodePng(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height)
{
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("png"));
    if (!loader)
        return std::string();
    // The picture keeps the window's size: the size policy the device set
    // for its textures (powers of two, say) is left aside meanwhile.
    const gfx_tools::Configuration textures = gfx_tools::Configuration::Get();
    gfx_tools::Configuration asIs;
    asIs.maxWidth = asIs.maxHeight = 4096;
    gfx_tools::Configuration::Set(asIs);
    gfx_tools::ImageInfo info;
    info.Set(width, height, 1, gfx_tools::PIXELFORMAT_ARGB_8888, {});
    loader->WriteLevel(0, pixels.data(), width * 4, 0, 0, info, nullptr);
    gfx_tools::Configuration::Set(textures);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    const char* bytes = static_cast<const char*>(data);
    return bytes ? std::string(bytes, bytes + size) : std::string();
}

} // namespace

FrameCapture::FrameCapture()
{
    tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
    module->m_SignalBeforeCursor.Connect(m_BeforeCursor);
    module->m_SignalFrameDrawn.Connect(m_FrameDrawn);
}

FrameCapture::~FrameCapture()
{
    m_BeforeCursor.Disconnect();
    m_FrameDrawn.Disconnect();
}

void FrameCapture::ReadPreferences()
{
    m_PreferencesRead = true;
    const ozm_base::Preference& preference = tavik::Engine::GetSingletonInstance()->GetPreference();
    m_Folder = preference.Get("capture.folder", "");
    m_WithCursor = std::string(preference.Get("capture.cursor", "false")) == "true";
    m_Frames = FrameList("capture.frames");
    m_CursorFrames = FrameList("capture.cursor_frames");
}

std::set<uint32_t> FrameCapture::FrameList(const char* key)
{
    const std::string frames = tavik::Engine::GetSingletonInstance()->GetPreference().Get(key, "");
    // Numbers apart by blanks or commas; anything else ends the list.
    std::set<uint32_t> list;
    uint32_t value = 0;
    bool digits = false;
    for (const char c : frames + ' ') {
        if (c >= '0' && c <= '9' && value < 100000000u) {
            value = value * 10 + static_cast<uint32_t>(c - '0');
            digits = true;
        } else if (c == ' ' || c == ',' || c == '\t') {
            if (digits)
                list.insert(value);
            value = 0;
            digits = false;
        } else {
            std::fprintf(stderr, "gameapp: %s (\"%s\") is no list of frame numbers\n", key, frames.c_str());
            break;
        }
    }
    return list;
}

void FrameCapture::OnBeforeCursor() { OnDrawn(false); }

void FrameCapture::OnFrameDrawn() { OnDrawn(true); }

void FrameCapture::OnDrawn(bool withCursor)
{
    if (!m_PreferencesRead)
        ReadPreferences();
    if (m_Folder.empty())
        return;
    const uint32_t frame = tavik::Engine::GetSingletonInstance()->GetCurrentFrameNumber();
    // A frame drawn twice is captured once of each kind.
    uint32_t& last = m_LastFrame[withCursor ? 1 : 0];
    if (frame == last)
        return;
    const bool listed = withCursor == m_WithCursor && m_Frames.count(frame);
    const bool listedWithCursor = withCursor && m_CursorFrames.count(frame);
    if (!listed && !listedWithCursor)
        return;
    last = frame;
    if (listed)
        Capture(frame, false);
    if (listedWithCursor)
        Capture(frame, true);
}

void FrameCapture::Capture(uint32_t frame, bool cursorList)
{
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    if (!ReadWindow(pixels, width, height)) {
        std::fprintf(stderr, "gameapp: frame %u could not be read back for its capture\n", frame);
        return;
    }
    const std::string png = EncodePng(pixels, width, height);
    std::vector<uint32_t>().swap(pixels);
    char name[32];
    std::snprintf(name, sizeof name, cursorList ? "frame_%05u_cursor.png" : "frame_%05u.png", frame);
    const std::filesystem::path path = std::filesystem::path(m_Folder) / name;
    const std::filesystem::path partial = path.string() + ".partial";
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        out.close();
        if (png.empty() || !out) {
            std::fprintf(stderr, "gameapp: the capture %s could not be written\n", path.c_str());
            std::filesystem::remove(partial, error);
            return;
        }
    }
    // Written aside and renamed over: a capture is whole or absent.
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::fprintf(stderr, "gameapp: the capture %s could not be written: %s\n", path.c_str(),
                     error.message().c_str());
        return;
    }
    ++m_Written;
}
