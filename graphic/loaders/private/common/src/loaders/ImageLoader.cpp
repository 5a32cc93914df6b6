#include <loaders/ImageLoader.h>

namespace gfx_tools {

bool ImageLoader::GetImageInfo(ImageInfo& out)
{
    if (headerPending)
        headerPending = !ReadHeader(info);
    if (headerPending)
        return false;
    // The adjusted flag describes how this loader's own description came
    // about; the caller's stays as it was.
    const uint32_t adjusted = out.adjusted;
    out = info;
    out.adjusted = adjusted;
    return true;
}

} // namespace gfx_tools
