/*
 * Feeds the parser from a stream through one block, allocated on the first Next and refilled by
 * each call, so a run is valid only until the next one.
 */
#include "StreamParserSource.h"

#include <base/Mem.h>
#include <base/Stream.h>

#include <new>

namespace oxa {

StreamParserSource::~StreamParserSource()
{
    if (m_Block)
        if (Allocator* general = Mem::GetGeneralAlloc())
            general->Free(m_Block);
}

void StreamParserSource::Next(const unsigned char*& begin, const unsigned char*& end)
{
    if (!m_Block) {
        // A size of 0 may only mean "unknown": a small block still reads all.
        const uint64_t wanted = m_Size ? m_Size : 4096;
        // Compared in 64 bits before narrowing: size 100 gives 100 bytes, 200000 gives 65536, 0
        // gives 4096.
        m_BlockSize = wanted < kBlockSize ? static_cast<uint32_t>(wanted) : kBlockSize;
        Allocator* general = Mem::GetGeneralAlloc();
        m_Block = general ? static_cast<unsigned char*>(general->Malloc(m_BlockSize)) : nullptr;
        if (!m_Block)
            throw std::bad_alloc();
    }
    const uint32_t read = m_Stream.Read(m_Block, m_BlockSize);
    begin = m_Block;
    end = begin + read;
}

} // namespace oxa
