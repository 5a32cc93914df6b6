#pragma once

#include <base/ContainerAllocator.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>

#include <cstdint>

namespace tavik {

// The entries of a parsed description file in document order, comments and
// sections left out: light and light-set descriptions give their values by
// position.
class DescriptionEntries {
public:
    explicit DescriptionEntries(const oxa::ParsedFile& file)
    {
        for (auto it = file.GetBegin(); it != file.GetEnd(); ++it)
            if ((*it)->GetType() == oxa::ParsedNode::kEntry)
                m_Entries.push_back(static_cast<oxa::ParsedEntry*>(*it));
    }

    uint32_t Count() const { return static_cast<uint32_t>(m_Entries.size()); }
    // `index` must lie below Count().
    oxa::ParsedEntry* operator[](uint32_t index) const { return m_Entries[index]; }

private:
    oxa::Vector<oxa::ParsedEntry*> m_Entries;
};

} // namespace tavik
