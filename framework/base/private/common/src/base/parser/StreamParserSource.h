#pragma once

#include "ParserSource.h"

#include <cstdint>

namespace oxa {

class InputStream;

// Any input stream, read in blocks: the parser then scans plain memory and
// calls the stream once per block instead of once per byte.
class StreamParserSource final : public ParserSource {
public:
    static constexpr uint32_t kBlockSize = 65536;

    StreamParserSource(InputStream& stream, uint64_t size) : m_Stream(stream), m_Size(size) {}
    ~StreamParserSource();
    StreamParserSource(const StreamParserSource&) = delete;
    StreamParserSource& operator=(const StreamParserSource&) = delete;

    void Next(const unsigned char*& begin, const unsigned char*& end) override;
    uint64_t GetSize() const override { return m_Size; }
    void SetSize(uint64_t size) { m_Size = size; }

private:
    InputStream& m_Stream;
    uint64_t m_Size;
    // From the general allocator; never larger than the input needs.
    unsigned char* m_Block = nullptr;
    uint32_t m_BlockSize = 0;
};

} // namespace oxa
