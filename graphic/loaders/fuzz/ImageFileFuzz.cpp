// Arbitrary bytes as an image file opened by its path: the loader is picked
// by the file name's extension and filled from the file through the file
// manager, then its header and level 0 are read into an exactly sized
// destination (the sanitizers catch any write past it). A file the loader
// cannot take gives no loader or a refused read; anything else (a crash, a
// leak, a read outside the file's bytes) is a bug.
//
// Input: byte 0 picks the file's name (its extension, and a folder with a dot
// before it) and the destination format; the rest is the file.

#include "LoaderFuzz.h"

#include <test_support/TempFolder.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// Upper and lower case, every extension of the registry, one it does not
// know, and a dot that belongs to a folder.
constexpr const char* kNames[] = {"image.zap",  "image.tga", "image.png", "image.JPG",  "image.jpeg",
                                  "image.jfif", "image.bmp", "image.jtif", "image.Png", "image.gif",
                                  "dir.png/image", "image"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gfx_tools;
    static const oxa::test::TempFolder folder("loaders-image-file-fuzz");
    loader_fuzz::UseSmallImages();
    if (size < 1 || size > (1u << 20))
        return 0;
    const std::string name = kNames[data[0] % std::size(kNames)];
    folder.WriteText(name, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    oxa::RefPtr<ImageLoader> loader(ImageCreator::CreateAndFillLoaderForFile(folder.Virtual(name).c_str()));
    if (!loader)
        return 0;
    loader_fuzz::DecodeLevel0(*loader, loader_fuzz::kFormats[(data[0] >> 4) % std::size(loader_fuzz::kFormats)]);
    return 0;
}
