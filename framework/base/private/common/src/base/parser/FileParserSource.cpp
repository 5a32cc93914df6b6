#include "FileParserSource.h"

#include <base/FileException.h>
#include <base/FileManager.h>

namespace oxa {

bool FileParserSource::Open(const char* path)
{
    // The stream raises the file manager's error for a path that cannot be
    // opened; to the parser that is simply a file it cannot read.
    try {
        m_Stream.Open(path);
    } catch (const FileException&) {
        return false;
    }
    if (!m_Stream.IsOpen())
        return false;
    m_Source.SetSize(m_Stream.GetSize());
    return true;
}

void GetCurrentVirtualDirectory(char* buffer, uint32_t size)
{
    if (!size)
        return;
    buffer[0] = '\0';
    if (FileManager* files = FileManager::GetSingletonInstance())
        files->GetCurrentDirectory(buffer, size);
}

} // namespace oxa
