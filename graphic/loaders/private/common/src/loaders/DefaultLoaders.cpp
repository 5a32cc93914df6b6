/*
 * Fills the registry with the built-in extensions, pairing each with the function that makes its
 * loader. CreateLoader scans the entries from first to last, so an earlier registration of an
 * extension wins over a later one of the same name.
 */
#include <loaders/ImageCreator.h>
#include <loaders/ImageLoaderGenericMultipleBuffer.h>
#include <loaders/ImageLoaderJTIF.h>
#include <loaders/ImageLoaderZap.h>

#include <initializer_list>

namespace gfx_tools {

// The loaders every program can read, in lookup order.
void ImageCreator::RegisterDefaultLoaders()
{
    RegisterLoader("ZAP", &ImageLoaderZap::Create);
    RegisterLoader("TGA", &ImageLoaderGenericMultipleBufferTGA::Create);
    RegisterLoader("PNG", &ImageLoaderGenericMultipleBufferPNG::Create);
    for (const char* extension : {"JPG", "JPEG", "JIF", "JFIF"})
        RegisterLoader(extension, &ImageLoaderGenericMultipleBufferJFIF::Create);
    RegisterLoader("BMP", &ImageLoaderGenericMultipleBufferBMP::Create);
    RegisterLoader("JTIF", &ImageLoaderJTIF::Create);
}

} // namespace gfx_tools
