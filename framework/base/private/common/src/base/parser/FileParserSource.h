#pragma once

#include "StreamParserSource.h"

#include <base/FileStream.h>

namespace oxa {

// A file opened by virtual path through the file manager, read in blocks.
class FileParserSource final : public ParserSource {
public:
    FileParserSource() : m_Source(m_Stream, 0) {}
    FileParserSource(const FileParserSource&) = delete;
    FileParserSource& operator=(const FileParserSource&) = delete;

    // Opens the file for reading; false when it cannot be opened.
    bool Open(const char* path);

    void Next(const unsigned char*& begin, const unsigned char*& end) override { m_Source.Next(begin, end); }
    uint64_t GetSize() const override { return m_Source.GetSize(); }

private:
    InputFileStream m_Stream;
    StreamParserSource m_Source;
};

// Copies the file manager's current virtual directory into the buffer,
// terminated, cut to its size.
void GetCurrentVirtualDirectory(char* buffer, uint32_t size);

} // namespace oxa
