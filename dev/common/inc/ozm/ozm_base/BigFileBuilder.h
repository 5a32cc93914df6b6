#pragma once

#include <ozm_base/FileSystem.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/FileManager.h>
#include <base/PathObject.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace ozm_base {

// Writes bundles from the files of a directory tree and takes them apart
// again. All paths are virtual paths of the base library's file manager;
// directory paths end with "/".
//
// Each file is recorded under its path relative to the directory being
// packed, in lower case. Two different files that map to the same recorded
// name (names that differ only by case) are refused; adding the same file
// again keeps only the later addition.
class BigFileBuilder {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    enum SortOrder : uint32_t { SortByName = 0, SortBySize = 1, SortByOffset = 2 };
    enum ExtractResult : uint32_t { ExtractOk = 1, ExtractBundleNotFound = 2, ExtractFileNotFound = 3 };

    // Mounts `directory` under "/" + name + "/" (remembering a mount of that
    // name to restore it later). Without an output path the bundle is
    // written as name + ".ozmb" inside the directory. An existing output file
    // is kept until Export replaces it, and is never packed into itself.
    BigFileBuilder(const char* name, const char* directory, const char* outputPath = nullptr);
    // Unmounts, and mounts again what the name pointed at before.
    ~BigFileBuilder();
    BigFileBuilder(const BigFileBuilder&) = delete;
    BigFileBuilder& operator=(const BigFileBuilder&) = delete;

    void Add(const char* path);
    void Add(const char* prefix, const oxa::List<oxa::PathObject>& entries);
    void AddDirectory(const char* directory, bool recurse);
    void AddDirectory(const char* directory, const char* filter, bool recurse);
    // Lays the files out after the directory and writes the bundle. Nothing
    // is left behind when it fails.
    void Export();

    static void BuildFromDirectory(const char* name, const char* directory, bool recurse);
    static void BuildFromDirectory(const char* name, const char* directory, bool recurse, const char* outputPath);

    // Extracts the whole bundle into destination + bundle base name + "/",
    // and writes destination + "compress.bat" to rebuild it, the names in it
    // quoted (a name that quoting cannot hold is refused). Member names that
    // would leave the destination are refused.
    static ExtractResult Extract(const char* bundlePath, const char* destination);
    // Extracts one member into destination + name (never replacing a file;
    // a copy that fails leaves no file behind).
    static ExtractResult ExtractFile(const char* bundlePath, const char* fileName, const char* destination);
    // Prints the bundle's content to the standard output.
    static void DisplayContent(const char* bundlePath, uint32_t order);

    // Keeps the entries that the filter accepts: "*" and "*.*" keep all;
    // "*.ext" keeps the files whose extension is exactly "ext"; otherwise the
    // names are compared character by character over the shorter length, a
    // "*" ending the comparison as a match, and so are the extensions when
    // the filter has one other than "*".
    static void FilterFiles(oxa::List<oxa::PathObject>& entries, const char* filter);

    const FileSystem::FatDirectory& GetRoot() const { return m_Root; }
    const char* GetOutputPath() const { return m_OutputPath.c_str(); }
    const char* GetMountName() const { return m_MountName.c_str(); }

private:
    struct Added {
        oxa::BasicString m_Path;
        oxa::BasicString m_Name;
    };

    static void AddFilesFromDirectory(BigFileBuilder& builder, const char* directory, const char* filter,
                                      bool recurse);
    // Throws when a member of the mounted tree has a name that could not be
    // extracted inside the destination folder.
    static void CheckMemberNames(const char* source);
    static void ExtractTree(const char* source, const char* destination);
    oxa::BasicString FormatFilename(const char* path) const;

    oxa::RefPtr<oxa::FileManager::MountPoint> m_SavedMount; // the mount point the name had before, if any
    oxa::BasicString m_RootLocalPath;
    oxa::BasicString m_MountName;
    oxa::BasicString m_OutputPath;
    oxa::Vector<Added> m_Added;
    FileSystem::FatDirectory m_Root;
};

} // namespace ozm_base
