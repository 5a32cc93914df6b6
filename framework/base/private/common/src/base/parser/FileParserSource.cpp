#include "FileParserSource.h"

namespace oxa {

// Interim: the virtual file system is not in the tree yet, so no file opens.
FileParserSource::~FileParserSource() = default;

bool FileParserSource::Open(const char*) { return false; }

void FileParserSource::Next(const unsigned char*& begin, const unsigned char*& end) { begin = end = nullptr; }

void GetCurrentVirtualDirectory(char* buffer, uint32_t size)
{
    if (size)
        buffer[0] = '\0';
}

} // namespace oxa
