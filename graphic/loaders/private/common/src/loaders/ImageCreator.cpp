#include <loaders/ImageCreator.h>

#include <base/Mem.h>
#include <base/String.h>

#include <cstring>

namespace gfx_tools {

ImageCreator* ImageCreator::ms_SingletonInstance = nullptr;

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Copies `extension` upper-cased into `out` when it fits in `size` with its
// terminator; false (and nothing copied) otherwise.
bool UpperCaseCopy(const char* extension, char* out, uint32_t size)
{
    const std::size_t length = std::strlen(extension);
    if (length >= size)
        return false;
    for (std::size_t i = 0; i <= length; ++i)
        out[i] = AsciiUpper(extension[i]);
    return true;
}

} // namespace

ImageCreator::ImageCreator() { RegisterDefaultLoaders(); }

ImageCreator* ImageCreator::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<ImageCreator, &oxa::Mem::GetGeneralAlloc>();
}

void ImageCreator::RegisterLoader(const char* extension, Creator creator)
{
    if (!extension)
        return;
    Entry entry{};
    if (!UpperCaseCopy(extension, entry.extension, kExtensionSize))
        return;
    entry.creator = creator;
    m_entries.push_back(entry);
}

ImageLoader* ImageCreator::CreateLoader(const char* extension)
{
    ImageCreator* registry = GetSingletonInstance();
    if (!registry || !extension)
        return nullptr;
    char key[kLookupCopySize];
    if (!UpperCaseCopy(extension, key, kLookupCopySize))
        return nullptr;
    for (const Entry& entry : registry->m_entries) {
        if (std::strcmp(entry.extension, key) == 0)
            return entry.creator ? entry.creator() : nullptr;
    }
    return nullptr;
}

ImageLoader* ImageCreator::CreateLoaderFromFileName(const char* fileName)
{
    if (!fileName)
        return nullptr;
    const char* dot = std::strchr(fileName, '.');
    return dot ? CreateLoader(dot + 1) : nullptr;
}

} // namespace gfx_tools
