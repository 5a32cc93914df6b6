#include <orvo_tools/TextureLoading.h>

#include <orvo_tools/DDSTexture.h>

#include "FileBytes.h"

#include <loaders/ImageCreator.h>
#include <loaders/PixelFormat.h>

#include <orvo_tools/Module.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/RefPtr.h>
#include <base/ReplacingFile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace orvo_tools {

namespace {

bool IsDDS(const char* extension)
{
    if (!extension || std::strlen(extension) != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if ((extension[i] | 0x20) != "dds"[i])
            return false;
    }
    return true;
}

// Whether every texel of a decoded level is fully opaque: always for a format
// without alpha, by its alpha bits for the 32-bit formats with eight bits of
// alpha on top (ARGB_8888, ABGR_8888), never known for the others.
bool LevelIsOpaque(gfx_tools::EnumPixelFormat format, const uint8_t* address, uint32_t pitch, uint32_t width,
                   uint32_t height)
{
    const gfx_tools::PixelFormat* description = gfx_tools::PixelFormat::GetPixelFormat(format);
    if (!description)
        return false;
    if (!description->HasAlpha())
        return true;
    if (format != gfx_tools::PIXELFORMAT_ARGB_8888 && format != gfx_tools::PIXELFORMAT_ABGR_8888)
        return false;
    constexpr uint32_t kAlpha = 0xFF000000u;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = address + size_t(y) * pitch;
        uint32_t all = kAlpha;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t texel = 0;
            std::memcpy(&texel, row + size_t(x) * 4, sizeof texel);
            all &= texel;
        }
        if ((all & kAlpha) != kAlpha)
            return false;
    }
    return true;
}

// Reports a picture that makes no texture: its file when known (else the
// kind of its data), and what is wrong with it.
void ReportUnreadable(const char* file, const char* extension, const char* fault)
{
    char text[512];
    const char* const kind = extension && *extension ? extension : "image";
    if (file && *file)
        std::snprintf(text, sizeof text, "Texture %s: the %.16s image %s\n", file, kind, fault);
    else
        std::snprintf(text, sizeof text, "Texture: the %.16s image %s\n", kind, fault);
    oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(GetOrvoToolsErrorCategory(), text);
}

constexpr const char* kDoesNotDecode = "data do not decode (damaged or cut short)";

// Decodes every level the texture and the loader both have, at the size the
// texture really has. False when a level did not decode: the texture then
// holds no image, and the failure is reported with the file (or, for bytes
// of no file, the extension). Asked to, marks a texture whose decoded texels
// are all opaque as such.
bool ReadLevels(orvo::Texture* texture, gfx_tools::ImageLoader* loader, uint32_t levelCount, const char* extension,
                TransparencyScan scan = TransparencyScan::Keep, const char* file = nullptr)
{
    uint16_t width = 0, height = 0, depth = 0;
    texture->GetTextureDimensions(width, height, depth);
    loader->SetPixelFormat(texture->GetPixelFormat());
    loader->SetTargetSize(width, height);
    const uint32_t levels = std::min<uint32_t>(levelCount, texture->GetNumberOfLOD());
    bool decoded = true;
    bool opaque = scan == TransparencyScan::Measure && depth <= 1 && levels > 0;
    texture->ModifyBegin(false);
    for (uint32_t level = 0; decoded && level < levels; ++level) {
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(static_cast<uint8_t>(level), address, pitch, slicePitch);
        if (address)
            decoded = loader->ReadLevel(level, address, pitch, slicePitch);
        opaque = opaque && address && decoded &&
                 LevelIsOpaque(texture->GetPixelFormat(), address, pitch, std::max(1u, uint32_t(width) >> level),
                               std::max(1u, uint32_t(height) >> level));
    }
    texture->ModifyEnd();
    if (opaque)
        texture->SetTransparency(orvo::Texture::TRANSPARENCY_NONE);
    if (!decoded)
        ReportUnreadable(file, extension, kDoesNotDecode);
    return decoded;
}

// The texture of an image's bytes; `file`, when they are a file's, names it
// in the report of bytes that make no texture.
orvo::Texture* LoadFromMemory(const char* extension, uint32_t size, const uint8_t* data, oxa::RefCounted* owner,
                              orvo::AccessPermissions access, orvo::ResourceUpdater* updater,
                              gfx_tools::FormatHint hint, TransparencyScan scan, const char* file)
{
    if (!extension || !data)
        return nullptr;
    const oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader(extension));
    if (!loader)
        return nullptr;
    loader->SetBuffer(0, const_cast<uint8_t*>(data), size, owner);
    loader->SetFormatHint(hint);
    gfx_tools::ImageInfo info;
    // Bytes the loader cannot describe make no texture; a file's are named
    // (bytes of no file are the caller's to tell of).
    if (!loader->GetImageInfo(info)) {
        if (file)
            ReportUnreadable(file, extension, "cannot be read: its header is damaged, or it is no such image");
        return nullptr;
    }
    orvo::Texture* texture = orvo::Texture::Create(info.pixelFormat, info.width, info.height, info.depth,
                                                   static_cast<uint8_t>(info.levelCount), access, updater);
    if (!texture)
        return nullptr;
    // Pixels that did not decode are no texture: a new texture has no
    // reference yet, so releasing it destroys it.
    if (!ReadLevels(texture, loader.Get(), info.levelCount, extension, scan, file)) {
        texture->Release();
        return nullptr;
    }
    return texture;
}

} // namespace

orvo::Texture* LoadTextureFromMemory(const char* extension, uint32_t size, const uint8_t* data,
                                     oxa::RefCounted* owner, orvo::AccessPermissions access,
                                     orvo::ResourceUpdater* updater, gfx_tools::FormatHint hint,
                                     TransparencyScan scan)
{
    return LoadFromMemory(extension, size, data, owner, access, updater, hint, scan, nullptr);
}

orvo::Texture* LoadTextureFromFile(const char* path, orvo::AccessPermissions access, orvo::ResourceUpdater* updater,
                                   gfx_tools::FormatHint hint, TransparencyScan scan)
{
    const char* extension = gfx_tools::ImageCreator::GetFileExtension(path);
    if (!extension)
        return nullptr;
    if (IsDDS(extension))
        return LoadDDSTextureFromFile(path);
    oxa::Vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return nullptr;
    // The loader lives only within the call: the bytes may go afterwards.
    return LoadFromMemory(extension, static_cast<uint32_t>(bytes.size()), bytes.data(), nullptr, access, updater,
                          hint, scan, path);
}

void RecreateTextureFromImageLoader(orvo::Texture* texture, gfx_tools::ImageLoader* loader, orvo::AccessPermissions access,
                                    orvo::ResourceUpdater* updater)
{
    if (!texture || !loader)
        return;
    gfx_tools::ImageInfo info;
    if (!loader->GetImageInfo(info))
        return;
    texture->Recreate(info.pixelFormat, info.width, info.height, info.depth, static_cast<uint8_t>(info.levelCount),
                      access, updater);
    ReadLevels(texture, loader, info.levelCount, nullptr);
}

void FillImageLoader(orvo::Texture* texture, gfx_tools::ImageLoader* loader, uint8_t compression, const orvo::RectU32* source,
                     const orvo::RectU32* destination, void* extra)
{
    if (!texture || !loader)
        return;
    uint16_t width = 0, height = 0, depth = 0;
    texture->GetTextureDimensions(width, height, depth);
    uint32_t left = 0, top = 0, encodedWidth = width, encodedHeight = height;
    if (source) {
        left = std::min<uint32_t>(source->m_left, width);
        top = std::min<uint32_t>(source->m_top, height);
        encodedWidth = std::min<uint32_t>(source->m_width, width);
        encodedHeight = std::min<uint32_t>(source->m_height, height);
    }
    uint32_t askedWidth = encodedWidth, askedHeight = encodedHeight;
    if (destination) {
        askedWidth = destination->m_width;
        askedHeight = destination->m_height;
    }
    const uint32_t bitsPerPixel = texture->GetNumberOfBitsPerPixel();
    texture->ModifyBegin(true);
    for (uint32_t level = 0; level < texture->GetNumberOfLOD(); ++level) {
        uint16_t levelWidth = 0, levelHeight = 0, levelDepth = 0;
        texture->GetTextureDimensions(levelWidth, levelHeight, levelDepth, static_cast<uint8_t>(level));
        // The rectangle shrinks with the level and stays inside it.
        const uint32_t x = std::min<uint32_t>(left >> level, levelWidth - 1u);
        const uint32_t y = std::min<uint32_t>(top >> level, levelHeight - 1u);
        const uint32_t w = std::min<uint32_t>(std::max<uint32_t>(1, encodedWidth >> level), levelWidth - x);
        const uint32_t h = std::min<uint32_t>(std::max<uint32_t>(1, encodedHeight >> level), levelHeight - y);
        gfx_tools::ImageInfo info;
        info.SetLevelCount(texture->GetNumberOfLOD());
        info.width = static_cast<uint16_t>(w);
        info.height = static_cast<uint16_t>(h);
        info.depth = depth;
        info.pixelFormat = texture->GetPixelFormat();
        info.requestedPixelFormat = texture->GetRequestedPixelFormat();
        info.levelSizes[std::min<uint32_t>(level, gfx_tools::ImageInfo::kMaxLevels - 1)] =
            texture->GetSizeOfLODInBytes(static_cast<uint8_t>(level));
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(static_cast<uint8_t>(level), address, pitch, slicePitch);
        if (!address)
            continue;
        address += size_t(x) * bitsPerPixel / 8 + size_t(y) * pitch;
        loader->WriteLevel(level, address, pitch, slicePitch, compression, info,
                           std::max<uint32_t>(1, askedWidth >> level), std::max<uint32_t>(1, askedHeight >> level),
                           extra);
    }
    texture->ModifyEnd();
}

bool SaveTextureToFile(const char* path, orvo::Texture* texture, uint8_t compression, const orvo::RectU32* source,
                       const orvo::RectU32* destination)
{
    if (!path || !texture)
        return false;
    const oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoaderFromFileName(path));
    if (!loader)
        return false;
    FillImageLoader(texture, loader.Get(), compression, source, destination, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    if (!data || size == 0)
        return false;
    try {
        oxa::ReplacingFile file(path);
        if (file.Stream().Write(data, size) != size)
            return false;
        file.Commit();
        return true;
    } catch (const oxa::Exception&) {
        return false; // the previous file, if any, is unchanged
    }
}

orvo::Texture* CreateDiffuseTexture(uint32_t size, uint8_t intensity)
{
    if (size == 0 || size > UINT16_MAX)
        return nullptr;
    orvo::Texture* texture = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, static_cast<uint16_t>(size),
                                                   static_cast<uint16_t>(size), 1, 1, orvo::ACCESS_DEFAULT, nullptr);
    if (!texture)
        return nullptr;
    uint16_t width = 0, height = 0, depth = 0;
    texture->GetTextureDimensions(width, height, depth);
    const uint32_t bytesPerPixel = texture->GetNumberOfBitsPerPixel() / 8;
    const double half = static_cast<double>(size / 2);
    texture->ModifyBegin(false);
    uint8_t* address = nullptr;
    uint32_t pitch = 0, slicePitch = 0;
    texture->GetImageLODAddress(0, address, pitch, slicePitch);
    // Written within the size the texture really has, whatever it is.
    for (uint32_t y = 0; address && bytesPerPixel && y < height; ++y) {
        uint8_t* row = address + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x) {
            double r = 1.0;
            if (half > 0) {
                const double dx = (x - half) / half, dy = (y - half) / half;
                r = std::min(1.0, std::sqrt(dx * dx + dy * dy));
            }
            const auto v = static_cast<uint8_t>(intensity + (255 - intensity) * (1.0 - r));
            std::memset(row + size_t(x) * bytesPerPixel, v, bytesPerPixel);
        }
    }
    texture->ModifyEnd();
    return texture;
}

} // namespace orvo_tools
