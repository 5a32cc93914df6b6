#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/InstanceManager.h>

#include <cstdint>

namespace gfx_tools {

class ImageLoader;

// Picks an image loader by file extension. Extensions are kept in upper case
// and compared exactly, entries in registration order, the first match wins.
// One registry for the program, created on first use with the default
// loaders; it does not change after that, so lookups take no lock.
class ImageCreator {
    OXA_GENERAL_ALLOCATION_OPERATORS
    friend class oxa::SingletonCreator;

public:
    // Returns a new loader, reference count 0.
    using Creator = ImageLoader* (*)();

    static constexpr uint32_t kExtensionSize = 8;    // 7 characters and the terminator
    static constexpr uint32_t kLookupCopySize = 20;  // longest extension a lookup copies, plus one

    static ImageCreator* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ImageCreator* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Appends an entry. An extension of more than 7 characters could never
    // match and is not registered.
    void RegisterLoader(const char* extension, Creator creator);
    // A new loader for the extension (any case), or null when none is
    // registered for it, its creator is null, or the extension is too long.
    static ImageLoader* CreateLoader(const char* extension);
    // The extension of a path: the text after the last "." of its file name
    // (the part after the last "/" or backslash), so that dotted folders and
    // names ("dir.v2/pic.png", "a.b.png") give "png"; null when the file name
    // has no ".".
    static const char* GetFileExtension(const char* path);
    // The loader for the extension of the path; null when it has none.
    static ImageLoader* CreateLoaderFromFileName(const char* fileName);
    // A new loader for the file's name (as CreateLoaderFromFileName) holding
    // the whole file, read through the file manager by virtual path, as its
    // own level-0 buffer; null when no loader fits, or the file is empty or
    // cannot be read whole.
    static ImageLoader* CreateAndFillLoaderForFile(const char* fileName);

    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
    const char* GetEntryExtension(uint32_t index) const { return m_entries[index].extension; }

private:
    struct Entry {
        char extension[kExtensionSize];
        Creator creator;
    };

    ImageCreator();
    ~ImageCreator() = default;
    ImageCreator(const ImageCreator&) = delete;
    ImageCreator& operator=(const ImageCreator&) = delete;

    static ImageCreator* CreateSingletonInstance();
    // The engine's own formats and the platform codecs (defined with the loaders).
    void RegisterDefaultLoaders();

    oxa::Vector<Entry> m_entries;

    static ImageCreator* ms_SingletonInstance;
};

} // namespace gfx_tools
