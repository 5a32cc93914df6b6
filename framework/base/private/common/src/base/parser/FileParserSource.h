#pragma once

#include "ParserSource.h"

namespace oxa {

// A file opened by virtual path, handed out in the windows it is read in.
class FileParserSource final : public ParserSource {
public:
    FileParserSource() = default;
    ~FileParserSource();
    FileParserSource(const FileParserSource&) = delete;
    FileParserSource& operator=(const FileParserSource&) = delete;

    // Opens the file for reading; false when it cannot be opened.
    bool Open(const char* path);

    void Next(const unsigned char*& begin, const unsigned char*& end) override;
    uint64_t GetSize() const override { return m_Size; }

private:
    uint64_t m_Size = 0;
};

// Copies the file system's current virtual directory into the buffer,
// terminated, cut to its size.
void GetCurrentVirtualDirectory(char* buffer, uint32_t size);

} // namespace oxa
