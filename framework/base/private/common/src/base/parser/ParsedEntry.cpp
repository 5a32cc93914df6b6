/*
 * Edits an entry's parameters by position, ignoring an index out of range.
 */
#include <base/ParsedEntry.h>

namespace oxa {

void ParsedEntry::AddParameter(const char* text, uint32_t index)
{
    // An index equal to the size appends.
    if (index <= m_Parameters.size())
        m_Parameters.emplace(m_Parameters.begin() + index, text);
}

void ParsedEntry::ReleaseParameter(uint32_t index)
{
    if (index < m_Parameters.size())
        m_Parameters.erase(m_Parameters.begin() + index);
}

} // namespace oxa
