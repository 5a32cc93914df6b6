/*
 * Keeps a list of file extensions with the functions that create their loaders, and finds loaders
 * by extension or file name. Extensions are upper-cased on both registration and lookup, so
 * matching ignores ASCII case. The constructor registers the defaults, so a new registry is usable
 * at once. Loading a file builds on the lookup: a loader is picked by name, then the whole file is
 * read into its level 0 buffer.
 */
#include <loaders/ImageCreator.h>

#include <loaders/ImageLoader.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileManager.h>
#include <base/Mem.h>
#include <base/String.h>

#include <cstring>
#include <memory>

namespace gfx_tools {

ImageCreator* ImageCreator::ms_SingletonInstance = nullptr;

namespace {

// Changes only a to z, so the result does not depend on the locale as toupper would.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Copies `extension` upper-cased into `out` when it fits in `size` with its
// terminator; false (and nothing copied) otherwise.
bool UpperCaseCopy(const char* extension, char* out, uint32_t size)
{
    const std::size_t length = std::strlen(extension);
    if (length >= size)
        return false;
    // The bound includes the terminator, for which the length check has left room.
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
    // An extension too long for an entry is dropped without a report, and no loader is registered
    // for it.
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
    // The first match decides: if its creator is null the answer is null, and later entries are
    // not tried.
    for (const Entry& entry : registry->m_entries) {
        if (std::strcmp(entry.extension, key) == 0)
            return entry.creator ? entry.creator() : nullptr;
    }
    return nullptr;
}

const char* ImageCreator::GetFileExtension(const char* path)
{
    if (!path)
        return nullptr;
    const char* extension = nullptr;
    // "a.b/c.tar.gz" gives "gz" and "a.b/c" gives null, while "name." gives an empty string rather
    // than null.
    for (const char* at = path; *at; ++at) {
        if (*at == '/' || *at == '\\')
            extension = nullptr; // a dot of a folder's name
        else if (*at == '.')
            extension = at + 1;
    }
    return extension;
}

ImageLoader* ImageCreator::CreateLoaderFromFileName(const char* fileName)
{
    const char* extension = GetFileExtension(fileName);
    return extension ? CreateLoader(extension) : nullptr;
}

ImageLoader* ImageCreator::CreateAndFillLoaderForFile(const char* fileName)
{
    ImageLoader* loader = CreateLoaderFromFileName(fileName);
    if (!loader)
        return nullptr;
    bool filled = false;
    try {
        const std::unique_ptr<oxa::File> file(
            oxa::FileManager::Instance().OpenFile(fileName, oxa::File::ReadAccess | oxa::File::OpenExisting));
        const uint64_t size = file ? file->GetFileSize() : 0;
        // The buffer's size is 32 bits wide; an empty file holds no image.
        if (file && size != 0 && size <= UINT32_MAX) {
            const auto length = static_cast<uint32_t>(size);
            void* data = loader->AllocateBuffer(0, length);
            // A short read counts as a failure, so the caller never receives a loader with a
            // partly filled buffer.
            filled = data && file->Read(data, length) == length;
        }
    } catch (const oxa::Exception&) {
        filled = false; // missing or unreadable: no loader
    }
    if (!filled) {
        loader->Release(); // count 0: destroys it with what it allocated
        return nullptr;
    }
    return loader;
}

} // namespace gfx_tools
