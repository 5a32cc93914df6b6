#pragma once

#include <loaders/Configuration.h>
#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace loader_fuzz {

// Reads the header and, when there is one, level 0 into exactly sized
// destinations (the sanitizers catch any write past them).
inline int DecodeEverything(const char* extension, const uint8_t* data, size_t size)
{
    using namespace gfx_tools;
    if (size > (1u << 20))
        return 0;
    // Small images only, so that each input runs fast.
    static const bool policySet = [] {
        Configuration policy;
        policy.maxWidth = policy.maxHeight = 256;
        Configuration::Set(policy);
        return true;
    }();
    (void)policySet;
    std::vector<uint8_t> bytes(data, data + size);
    for (const EnumPixelFormat format : {PIXELFORMAT_ABGR_8888, PIXELFORMAT_RGB_565, PIXELFORMAT_L_8}) {
        oxa::RefPtr<ImageLoader> loader(ImageCreator::CreateLoader(extension));
        loader->SetBuffer(0, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
        ImageInfo info;
        if (!loader->GetImageInfo(info))
            return 0;
        const PixelFormat* descriptor = PixelFormat::GetPixelFormat(format);
        const uint32_t pitch = info.width * (descriptor->GetBitsPerPixel() / 8);
        std::vector<uint8_t> destination(size_t(pitch) * info.height);
        loader->SetPixelFormat(format);
        loader->ReadLevel(0, destination.data(), pitch, 0);
    }
    return 0;
}

} // namespace loader_fuzz
