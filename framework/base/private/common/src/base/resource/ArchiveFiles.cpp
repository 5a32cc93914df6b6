#include "ArchiveFiles.h"

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/NativeDiskDrive.h>
#include <base/PathObject.h>

#include <cstdio>

namespace oxa::archivefiles {

namespace {

[[noreturn]] void Fail(const char* what, const char* path)
{
    char text[Exception::kSize];
    std::snprintf(text, sizeof text, "%s - Virtual Path: %s", what, path);
    throw Exception(text);
}

// The native path of a virtual path served by the native drive; the file
// manager offers no rename, and only the native drive is written to.
BasicString NativePath(const char* path)
{
    PathObject resolved;
    if (FileManager::Instance().ResolveVirtualPath(path, resolved) != FileManager::MountOk ||
        !dynamic_cast<NativeDiskDrive*>(resolved.GetDrive().Get()))
        Fail("Cannot replace a file outside the native drive", path);
    const char* local = resolved.GetLocalPath();
    BasicString native(*local == '/' ? "" : "/");
    native += local;
    return native;
}

} // namespace

ReplacingFile::ReplacingFile(const char* path) : m_Path(path), m_Temporary(m_Path + ".tmp")
{
    m_Stream = std::make_unique<OutputFileStream>(m_Temporary.c_str());
}

ReplacingFile::~ReplacingFile()
{
    if (m_Committed)
        return;
    try {
        m_Stream.reset();
        FileManager::Instance().DeleteFile(m_Temporary.c_str());
    } catch (...) {
        // Nothing to report from a destructor: the target is untouched.
    }
}

void ReplacingFile::Commit()
{
    if (m_Committed)
        return;
    if (!m_Stream->Commit())
        Fail("Cannot write file", m_Temporary.c_str());
    m_Stream.reset(); // closes the temporary file
    if (std::rename(NativePath(m_Temporary.c_str()).c_str(), NativePath(m_Path.c_str()).c_str()) != 0)
        Fail("Cannot replace file", m_Path.c_str());
    m_Committed = true;
}

} // namespace oxa::archivefiles
