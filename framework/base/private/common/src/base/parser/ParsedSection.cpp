/*
 * A section owns its name entry: setting another deletes the old one, setting the same changes
 * nothing.
 */
#include <base/ParsedSection.h>

namespace oxa {

ParsedSection::~ParsedSection() { delete m_Name; }

void ParsedSection::SetName(ParsedEntry* name)
{
    if (name == m_Name)
        return;
    delete m_Name;
    m_Name = name;
}

} // namespace oxa
