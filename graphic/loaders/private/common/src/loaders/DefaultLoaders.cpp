#include <loaders/ImageCreator.h>

namespace gfx_tools {

// The loaders every program can read, in lookup order. An entry whose loader
// class is not linked into this build keeps a null creator: the extension is
// known, and asking for it gives no loader.
void ImageCreator::RegisterDefaultLoaders()
{
    static constexpr const char* kExtensions[] = {"ZAP", "TGA", "PNG", "JPG", "JPEG", "JIF", "JFIF", "BMP", "JTIF"};
    for (const char* extension : kExtensions)
        RegisterLoader(extension, nullptr);
}

} // namespace gfx_tools
