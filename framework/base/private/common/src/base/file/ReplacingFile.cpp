#include <base/ReplacingFile.h>

#include <base/Exception.h>
#include <base/FileManager.h>

#include <cstdio>

namespace oxa {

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
    if (!m_Stream->Commit()) {
        char text[Exception::kSize];
        std::snprintf(text, sizeof text, "Cannot write file - Virtual Path: %s", m_Temporary.c_str());
        throw Exception(text);
    }
    m_Stream.reset(); // closes the temporary file
    FileManager::Instance().RenameFile(m_Temporary.c_str(), m_Path.c_str());
    m_Committed = true;
}

} // namespace oxa
