#include <ozm_base/BigFileBuilder.h>
#include <ozm_base/BigFileDrive.h>
#include <ozm_base/CStringUtil.h>
#include <ozm_base/FileManager.h>
#include <ozm_base/Filename.h>
#include <ozm_base/Path.h>

#include "BundleIO.h"
#include "FileCopy.h"
#include "NativePathOf.h"
#include "TextCase.h"

#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/FileStream.h>
#include <base/ReplacingFile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace ozm_base {

namespace {

constexpr const char* kExtractMount = "/ozmb/";

oxa::FileManager& Files()
{
    return oxa::FileManager::Instance();
}

// The drive-local path of a virtual path (for files on the disk, the native
// path below the root), or the text itself when no mount serves it.
oxa::BasicString LocalPathOf(const char* path)
{
    oxa::PathObject resolved;
    if (Files().ResolveVirtualPath(path, resolved) != oxa::FileManager::MountOk)
        return oxa::BasicString(path);
    return oxa::BasicString(resolved.GetLocalPath());
}

oxa::BasicString WithSlash(const char* directory)
{
    oxa::BasicString text(directory ? directory : "");
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// A member name or relative path that stays inside the folder it is
// extracted to: not absolute, no "." or ".." component, no "\".
bool IsContainedPath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Text that can stand between double quotes in a batch file: no quote, no
// variable or delayed-expansion marker, no line break.
bool IsQuotableInBatch(std::string_view text)
{
    return text.find_first_of("\"%!\r\n") == std::string_view::npos;
}

void MountBundleForExtraction(const char* bundlePath)
{
    oxa::RefPtr<oxa::DiskDrive> drive(BigFileDrive::Create(bundlePath));
    oxa::RefPtr<oxa::FileManager::MountPoint> previous;
    if (Files().FindMount(kExtractMount, previous) == oxa::FileManager::MountOk)
        Files().Unmount(kExtractMount);
    if (Files().Mount(kExtractMount, drive) != oxa::FileManager::MountOk)
        throw oxa::Exception("Bundle: the bundle could not be mounted.");
}

} // namespace

BigFileBuilder::BigFileBuilder(const char* name, const char* directory, const char* outputPath)
{
    const oxa::BasicString root = WithSlash(directory);
    m_RootLocalPath = WithSlash(LocalPathOf(root.c_str()).c_str());

    m_MountName = "/";
    m_MountName += name;
    m_MountName += '/';
    oxa::RefPtr<oxa::FileManager::MountPoint> previous;
    if (Files().FindMount(m_MountName.c_str(), previous) == oxa::FileManager::MountOk &&
        previous && previous->GetName() == m_MountName) {
        m_SavedMount = previous;
        Files().Unmount(m_MountName.c_str());
    }
    Files().Mount(m_MountName.c_str(), root.c_str());

    if (outputPath) {
        m_OutputPath = outputPath;
    } else {
        m_OutputPath = m_MountName;
        m_OutputPath += name;
        m_OutputPath += ".ozmb";
    }
    // An existing bundle at the output path stays until Export replaces it
    // with the complete new one; it is never packed into itself.
}

BigFileBuilder::~BigFileBuilder()
{
    try {
        Files().Unmount(m_MountName.c_str());
        if (m_SavedMount) {
            const oxa::FileManager::MountPoint& saved = *m_SavedMount;
            if (saved.GetKind() == oxa::FileManager::MountPoint::KindDisk)
                Files().Mount(m_MountName.c_str(), static_cast<const oxa::FileManager::MountDisk&>(saved).GetDrive());
            else
                Files().Mount(m_MountName.c_str(),
                              static_cast<const oxa::FileManager::MountAlias&>(saved).GetTarget().c_str());
        }
    } catch (...) {
        // A destructor reports nothing; the mount table stays as it is.
    }
}

oxa::BasicString BigFileBuilder::FormatFilename(const char* path) const
{
    oxa::BasicString local = LocalPathOf(path);
    if (local.compare(0, m_RootLocalPath.size(), m_RootLocalPath) != 0)
        throw oxa::Exception("Bundle: a file lies outside the directory being packed.");
    local.erase(0, m_RootLocalPath.size());
    for (char& c : local)
        c = c == '\\' ? '/' : AsciiLowerChar(c);
    if (local.size() > FileSystem::kMaxNameLength)
        throw oxa::Exception("Bundle: a file's relative name is longer than 255 characters.");
    return local;
}

void BigFileBuilder::Add(const char* path)
{
    std::unique_ptr<oxa::File> file(Files().OpenFile(path, oxa::File::ReadAccess | oxa::File::OpenExisting));
    const uint64_t size = file->GetFileSize();
    file.reset();
    if (size > 0xFFFFFFFFu)
        throw oxa::Exception("Bundle: a file is larger than 4 GiB.");
    const oxa::BasicString name = FormatFilename(path);
    if (!IsContainedPath(name))
        throw oxa::Exception("Bundle: a file's relative name is not usable.");

    auto same = std::find_if(m_Added.begin(), m_Added.end(), [&](const Added& added) { return added.m_Name == name; });
    if (same != m_Added.end()) {
        // Two files that only differ by case would share one entry and shift
        // the data of every later file.
        if (LocalPathOf(same->m_Path.c_str()) != LocalPathOf(path))
            throw oxa::Exception("Bundle: two files map to the same name in the bundle.");
        m_Added.erase(same);
    }
    m_Root.AddFile(name.c_str(), static_cast<uint32_t>(size));
    m_Added.push_back(Added{oxa::BasicString(path), name});
}

void BigFileBuilder::Add(const char* prefix, const oxa::List<oxa::PathObject>& entries)
{
    for (const oxa::PathObject& entry : entries) {
        oxa::BasicString path(prefix);
        path += entry.GetLocalPath();
        Add(path.c_str());
    }
}

void BigFileBuilder::AddDirectory(const char* directory, bool recurse)
{
    AddFilesFromDirectory(*this, directory, nullptr, recurse);
}

void BigFileBuilder::AddDirectory(const char* directory, const char* filter, bool recurse)
{
    AddFilesFromDirectory(*this, directory, filter, recurse);
}

void BigFileBuilder::AddFilesFromDirectory(BigFileBuilder& builder, const char* directory, const char* filter,
                                           bool recurse)
{
    const oxa::BasicString folder = WithSlash(directory);
    oxa::List<oxa::PathObject> files;
    Files().GetFileList((folder + "*.*").c_str(), files);
    if (filter)
        FilterFiles(files, filter);
    // The bundle never packs itself.
    files.remove_if([&](const oxa::PathObject& entry) {
        return LocalPathOf((folder + entry.GetLocalPath()).c_str()) == LocalPathOf(builder.m_OutputPath.c_str());
    });
    builder.Add(folder.c_str(), files);
    if (!recurse)
        return;
    oxa::List<oxa::PathObject> directories;
    Files().GetDirectoryList((folder + "*").c_str(), directories);
    for (const oxa::PathObject& entry : directories)
        AddFilesFromDirectory(builder, (folder + entry.GetLocalPath() + "/").c_str(), filter, recurse);
}

void BigFileBuilder::FilterFiles(oxa::List<oxa::PathObject>& entries, const char* filter)
{
    char name[FileSystem::kMaxNameLength + 1];
    char extension[FileSystem::kMaxNameLength + 1];
    Filename::Decompose(filter, name, extension, sizeof(name));
    const bool allNames = std::strcmp(name, "*") == 0;
    if (std::strcmp(filter, "*") == 0 || (allNames && std::strcmp(extension, "*") == 0))
        return;
    auto partMatches = [](const char* pattern, const char* text) {
        for (; *pattern && *text; ++pattern, ++text) {
            if (*pattern == '*')
                return true;
            if (*pattern != *text)
                return false;
        }
        return true;
    };
    entries.remove_if([&](const oxa::PathObject& entry) {
        char fileName[FileSystem::kMaxNameLength + 1];
        char fileExtension[FileSystem::kMaxNameLength + 1];
        Filename::Decompose(entry.GetLocalPath(), fileName, fileExtension, sizeof(fileName));
        if (allNames)
            return std::strcmp(fileExtension, extension) != 0;
        if (!partMatches(name, fileName))
            return true;
        return extension[0] && std::strcmp(extension, "*") != 0 && !partMatches(extension, fileExtension);
    });
}

void BigFileBuilder::Export()
{
    m_Root.CheckWritable();
    uint64_t offset = FileSystem::Header::SizeOf() + m_Root.SizeOf();
    for (const Added& added : m_Added) {
        FileSystem::FatFile* entry = m_Root.FindFile(added.m_Name.c_str());
        if (!entry)
            throw oxa::Exception("Bundle: an added file is missing from the directory.");
        if (offset + entry->Size() > 0xFFFFFFFFu)
            throw oxa::Exception("Bundle: the bundle would be larger than 4 GiB.");
        entry->Offset(static_cast<uint32_t>(offset));
        offset += entry->Size();
    }

    FileSystem fileSystem;
    fileSystem.GetRoot() = m_Root;
    // Written beside the old bundle and renamed over it only when complete: a
    // failed build leaves the previous bundle as it was and nothing half-written.
    oxa::ReplacingFile output(m_OutputPath.c_str());
    oxa::OutputStream& stream = output.Stream();
    WriteFileSystem(stream, fileSystem);
    for (const Added& added : m_Added) {
        std::unique_ptr<oxa::File> input(
            Files().OpenFile(added.m_Path.c_str(), oxa::File::ReadAccess | oxa::File::OpenExisting));
        const uint32_t size = m_Root.FindFile(added.m_Name.c_str())->Size();
        // A file that changed size since it was added would shift every later file.
        if (input->GetFileSize() != size)
            throw oxa::Exception("Bundle: a file changed size while the bundle was built.");
        CopyFileBytes(*input, size, [&](const uint8_t* data, uint32_t count) {
            if (stream.Write(data, count) != count)
                throw oxa::Exception("Bundle: the bundle file did not take every byte.");
        });
    }
    output.Commit();
}

void BigFileBuilder::BuildFromDirectory(const char* name, const char* directory, bool recurse)
{
    BuildFromDirectory(name, directory, recurse, nullptr);
}

void BigFileBuilder::BuildFromDirectory(const char* name, const char* directory, bool recurse,
                                        const char* outputPath)
{
    BigFileBuilder builder(name, directory, outputPath);
    AddFilesFromDirectory(builder, directory, nullptr, recurse);
    builder.Export();
}

BigFileBuilder::ExtractResult BigFileBuilder::Extract(const char* bundlePath, const char* destination)
{
    if (!Files().FileExists(bundlePath))
        return ExtractBundleNotFound;

    // The base name: the last component of the bundle's path, up to its first ".".
    Path path(LocalPathOf(bundlePath));
    path.Split();
    if (path.Count() == 0)
        return ExtractBundleNotFound;
    char baseName[FileSystem::kMaxNameLength + 1];
    Filename::Decompose(path[path.Count() - 1].c_str(), baseName, nullptr, sizeof(baseName));
    if (!IsContainedPath(baseName))
        throw oxa::Exception("Bundle: the bundle's name cannot name a folder.");

    const oxa::BasicString target = WithSlash(destination);
    // The script runs outside the game, so it names the folder natively.
    const oxa::BasicString local = NativePathOf(target.c_str());
    if (!IsQuotableInBatch(baseName) || !IsQuotableInBatch(local))
        throw oxa::Exception("Bundle: a name cannot be written safely into the rebuild script.");

    MountBundleForExtraction(bundlePath);
    // Nothing is written unless every member can be.
    CheckMemberNames(kExtractMount);

    {
        // The names are quoted so that spaces and separators stay inside them.
        oxa::ReplacingFile script((target + "compress.bat").c_str());
        oxa::BasicString text("ozmb_util -create \"");
        text += baseName;
        text += "\" \"";
        text += local;
        text += "\"\nmove \"";
        text += local;
        text += baseName;
        text += ".ozmb\" .\n";
        if (script.Stream().Write(text.data(), static_cast<uint32_t>(text.size())) != text.size())
            throw oxa::Exception("Bundle: the rebuild script could not be written.");
        script.Commit();
    }

    ExtractTree(kExtractMount, (target + baseName + "/").c_str());
    return ExtractOk;
}

void BigFileBuilder::CheckMemberNames(const char* source)
{
    const oxa::BasicString from(source);
    auto check = [](const oxa::PathObject& entry) {
        if (!IsContainedPath(entry.GetLocalPath()) || std::strchr(entry.GetLocalPath(), '/'))
            throw oxa::Exception("Bundle: a member's name would leave the destination folder.");
    };
    oxa::List<oxa::PathObject> files;
    Files().GetFileList((from + "*.*").c_str(), files);
    for (const oxa::PathObject& entry : files)
        check(entry);
    oxa::List<oxa::PathObject> directories;
    Files().GetDirectoryList((from + "*").c_str(), directories);
    for (const oxa::PathObject& entry : directories) {
        check(entry);
        CheckMemberNames((from + entry.GetLocalPath() + "/").c_str());
    }
}

void BigFileBuilder::ExtractTree(const char* source, const char* destination)
{
    if (!Files().DirectoryExists(destination))
        Files().CreateDirectory(destination, true);
    const oxa::BasicString from(source);
    const oxa::BasicString to(destination);

    oxa::List<oxa::PathObject> files;
    Files().GetFileList((from + "*.*").c_str(), files);
    for (const oxa::PathObject& entry : files) {
        const oxa::BasicString target = to + entry.GetLocalPath();
        std::printf("%s\n", target.c_str());
        FileManager::Instance().CopyFile((from + entry.GetLocalPath()).c_str(), target.c_str());
    }

    oxa::List<oxa::PathObject> directories;
    Files().GetDirectoryList((from + "*").c_str(), directories);
    for (const oxa::PathObject& entry : directories) {
        ExtractTree((from + entry.GetLocalPath() + "/").c_str(), (to + entry.GetLocalPath() + "/").c_str());
    }
}

BigFileBuilder::ExtractResult BigFileBuilder::ExtractFile(const char* bundlePath, const char* fileName,
                                                          const char* destination)
{
    if (!Files().FileExists(bundlePath))
        return ExtractBundleNotFound;
    MountBundleForExtraction(bundlePath);
    const oxa::BasicString member = oxa::BasicString(kExtractMount) + fileName;
    if (!IsContainedPath(fileName) || !Files().FileExists(member.c_str()))
        return ExtractFileNotFound;

    const oxa::BasicString target = WithSlash(destination);
    if (!Files().DirectoryExists(target.c_str()))
        Files().CreateDirectory(target.c_str(), true);
    std::unique_ptr<oxa::File> input(Files().OpenFile(member.c_str(), oxa::File::ReadAccess | oxa::File::OpenExisting));
    // Created new, so an existing file is never replaced; a copy that fails
    // takes its half-written file away again.
    const oxa::BasicString outputPath = target + fileName;
    std::unique_ptr<oxa::File> output(
        Files().OpenFile(outputPath.c_str(), oxa::File::WriteAccess | oxa::File::CreateNew));
    try {
        CopyFileBytes(*input, input->GetFileSize(), [&](const uint8_t* data, uint32_t count) {
            if (output->Write(data, count) != count)
                throw oxa::Exception("Bundle: the extracted file did not take every byte.");
        });
        if (!output->Flush())
            throw oxa::Exception("Bundle: the extracted file could not be flushed.");
    } catch (...) {
        output.reset();
        try {
            Files().DeleteFile(outputPath.c_str());
        } catch (...) {
            // The copy's own error is the one to report.
        }
        throw;
    }
    return ExtractOk;
}

void BigFileBuilder::DisplayContent(const char* bundlePath, uint32_t order)
{
    if (!Files().FileExists(bundlePath))
        return;
    FileSystem fileSystem;
    oxa::InputFileStream stream(bundlePath);
    ReadFileSystem(stream, fileSystem);
    fileSystem.GetRoot().OutputToConsole(order);
}

} // namespace ozm_base
