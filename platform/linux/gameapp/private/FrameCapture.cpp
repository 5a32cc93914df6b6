#include "FrameCapture.h"

#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <nevra/Camera.h>
#include <nevra/NodeVisitorRender.h>
#include <orvo/Device.h>
#include <orvo/RenderState.h>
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

// The window as drawn so far, row 0 at the top, opaque. The back buffer
// cannot be locked: it is copied into a texture of power-of-two sides, which
// a canvas draws texel for texel into a render target of the same size,
// whose pixels are read.
bool ReadWindow(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height)
{
    tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast();
    orvo::Device* device = module ? module->GetDevice() : nullptr;
    if (!device)
        return false;
    device->GetWindowSize(width, height);
    if (width == 0 || height == 0 || width > 2048 || height > 2048)
        return false;
    const uint32_t sideX = std::bit_ceil(width);
    const uint32_t sideY = std::bit_ceil(height);
    const oxa::RefPtr<orvo::Texture> picture(device->CopyBackBufferToTexture(false, nullptr, false, sideX, sideY));
    const oxa::RefPtr<orvo::Texture> target(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, static_cast<uint16_t>(sideX),
                              static_cast<uint16_t>(sideY), 1, 1, orvo::ACCESS_RENDER_TARGET, nullptr));
    if (!picture || !target)
        return false;
    device->SetRenderTarget(target.Get(), nullptr);
    device->Clear(orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER);
    {
        orvo::RenderState_ZEnable depthTest(false);
        tavik::Canvas canvas;
        canvas.SetTexture(picture.Get());
        canvas.SetDimension(1.0f, 1.0f);
        canvas.Refresh(oxa::Vector2(0.0f, 0.0f));
        nevra::NodeVisitorRender visitor;
        visitor.SetCamera(module->GetCameraFull());
        const bool flush = tavik::Canvas::IsFlushOnRender();
        tavik::Canvas::SetFlushOnRender(true);
        canvas.Render(&visitor);
        tavik::Canvas::SetFlushOnRender(flush);
    }
    const oxa::RefPtr<orvo::Texture> copy(target->CreateModifiableTexture(nullptr));
    device->SetRenderTarget(nullptr, nullptr);
    std::vector<uint32_t> whole;
    if (!copy || !ReadPixels(*copy, sideX, sideY, whole))
        return false;
    // The copy of the back buffer holds the window's top row first, the
    // canvas draws it upright and the target is read top row first: the
    // rows arrive in the picture's own order and are taken as they come.
    pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = whole[size_t(y) * sideX + x] | 0xFF000000u;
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
