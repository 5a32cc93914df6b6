#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/ParsedString.h>

#include <cstdint>

namespace oxa {

class ParsedFile;
class ParsedRoot;
class SingletonCreator;

// The cache of parsed configuration files, by path: a file asked for again is
// not parsed again. The cache owns the trees. Unguarded: main thread only.
class ParserPool {
    OXA_GENERAL_ALLOCATION_OPERATORS

    // Paths ordered by StringCompare; looked up by plain text as well.
    struct PathLess {
        using is_transparent = void;
        bool operator()(const ParsedString& a, const ParsedString& b) const;
        bool operator()(const ParsedString& a, const char* b) const;
        bool operator()(const char* a, const ParsedString& b) const;
    };

public:
    using Files = Map<ParsedString, ParsedFile*, PathLess>;
    using Iterator = Files::const_iterator;

    // The cached tree of the path (matched exactly), or the file parsed now
    // and cached; null, and nothing cached, when the file cannot be opened.
    static ParsedFile* GetFile(const char* path);

    // Destroys a tree that the cache handed out and forgets it, unless
    // KeepFilesUnder keeps it; a file that is not in the cache is left
    // alone.
    static void ReleaseCachedFile(ParsedFile* file);
    // Destroys every cached tree but those that KeepFilesUnder keeps.
    static void ReleaseCachedFiles();
    // Destroys every cached tree of the path, kept or not, whatever the case
    // of its letters (a drive may find one file under several spellings):
    // for a caller that has just rewritten the file.
    static void ReleaseCachedPath(const char* path);

    // The trees of the paths starting with `prefix` (matched exactly)
    // outlive ReleaseCachedFile and ReleaseCachedFiles, which the loaders
    // call after they have read a file or a whole node to free what they
    // parsed: for the files of a drive that no one changes while they are
    // kept, which each later load would otherwise parse again. They go by
    // ReleaseCachedPath, and at the next release once the prefix is
    // changed. Null or empty keeps none, the default.
    static void KeepFilesUnder(const char* prefix);
    // Whether KeepFilesUnder keeps the path's trees.
    static bool IsKept(const char* path);

    static uint32_t GetCachedFileCount();
    // The file at that position in the order of the paths, or null.
    static ParsedRoot* GetCachedFile(uint32_t index);
    static Iterator GetBegin();
    static Iterator GetEnd();

private:
    friend class SingletonCreator;

    ParserPool() = default;
    ~ParserPool();
    ParserPool(const ParserPool&) = delete;
    ParserPool& operator=(const ParserPool&) = delete;

    static ParserPool* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ParserPool* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static ParserPool* CreateSingletonInstance();

    bool Keeps(const char* path) const;

    Files m_Files;
    BasicString m_KeptPrefix;

    static ParserPool* ms_SingletonInstance;
};

} // namespace oxa
