#pragma once

#include <loaders/Configuration.h>
#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace loader_fuzz {

// The destination formats an image is read into.
constexpr gfx_tools::EnumPixelFormat kFormats[] = {gfx_tools::PIXELFORMAT_ABGR_8888, gfx_tools::PIXELFORMAT_RGB_565,
                                                   gfx_tools::PIXELFORMAT_L_8};

// Small images only, so that each input runs fast.
inline void UseSmallImages()
{
    static const bool policySet = [] {
        gfx_tools::Configuration policy;
        policy.maxWidth = policy.maxHeight = 256;
        gfx_tools::Configuration::Set(policy);
        return true;
    }();
    (void)policySet;
}

// Reads the loader's header and, when there is one, level 0 in `format`
// into an exactly sized destination (the sanitizers catch any write past
// it); false when the header is refused.
inline bool DecodeLevel0(gfx_tools::ImageLoader& loader, gfx_tools::EnumPixelFormat format)
{
    using namespace gfx_tools;
    ImageInfo info;
    if (!loader.GetImageInfo(info))
        return false;
    const PixelFormat* descriptor = PixelFormat::GetPixelFormat(format);
    const uint32_t pitch = info.width * (descriptor->GetBitsPerPixel() / 8);
    std::vector<uint8_t> destination(size_t(pitch) * info.height);
    loader.SetPixelFormat(format);
    loader.ReadLevel(0, destination.data(), pitch, 0);
    return true;
}

// The bytes through the loader of the extension, in every format.
inline int DecodeEverything(const char* extension, const uint8_t* data, size_t size)
{
    using namespace gfx_tools;
    if (size > (1u << 20))
        return 0;
    UseSmallImages();
    std::vector<uint8_t> bytes(data, data + size);
    for (const EnumPixelFormat format : kFormats) {
        oxa::RefPtr<ImageLoader> loader(ImageCreator::CreateLoader(extension));
        loader->SetBuffer(0, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
        if (!DecodeLevel0(*loader, format))
            return 0;
    }
    return 0;
}

} // namespace loader_fuzz
