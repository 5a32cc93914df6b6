#include "StreamParserSource.h"

#include <base/Stream.h>

namespace oxa {

void StreamParserSource::Next(const unsigned char*& begin, const unsigned char*& end)
{
    if (m_Block.empty())
        m_Block.resize(kBlockSize);
    const uint32_t read = m_Stream.Read(m_Block.data(), kBlockSize);
    begin = m_Block.data();
    end = begin + read;
}

} // namespace oxa
