// Until the virtual file system is in the tree, archive paths are taken as
// paths of the local file system.

#include "ArchiveFiles.h"

#include <base/Exception.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace oxa::archivefiles {

namespace {

[[noreturn]] void Fail(const char* what, const char* path)
{
    char text[Exception::kSize];
    std::snprintf(text, sizeof text, "%s - Virtual Path: %s", what, path);
    throw Exception(text);
}

void CreateFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
}

} // namespace

InputFile::InputFile(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        Fail("File not found", path);
    unsigned char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        m_Bytes.insert(m_Bytes.end(), block, block + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        Fail("Cannot read file", path);
    m_Stream = std::make_unique<InputMemoryStream>(m_Bytes.data(), static_cast<uint32_t>(m_Bytes.size()));
}

ReplacingFile::ReplacingFile(const char* path) : m_Path(path) {}

ReplacingFile::~ReplacingFile() = default;

void ReplacingFile::Commit()
{
    if (m_Committed)
        return;
    m_Stream.Flush();
    uint32_t size = 0;
    const unsigned char* data = m_Stream.GetBuffer(size);
    const std::string target(m_Path.c_str());
    const std::string temporary = target + ".tmp";
    CreateFolders(target);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        Fail("Cannot create file", temporary.c_str());
    bool ok = std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        Fail("Cannot write file", target.c_str());
    }
    m_Committed = true;
}

} // namespace oxa::archivefiles
