#include <selk/DeathList.h>

#include <algorithm>
#include <iterator>

namespace selk {

bool IDeathList::Initialize(uint32_t)
{
    Clear();
    return true;
}

void IDeathList::Shutdown()
{
    Clear();
}

void IDeathList::Clear()
{
    m_List.clear();
    m_Cursor = m_List.end();
}

void IDeathList::AddIndex(uint32_t index)
{
    // The cursor only moves forward, so it can only merge an index above the
    // one it has passed.
    if (m_Cursor != m_List.begin() && *std::prev(m_Cursor) >= index) {
        AddIndexUnordered(index);
        return;
    }
    while (m_Cursor != m_List.end() && *m_Cursor < index)
        ++m_Cursor;
    if (m_Cursor != m_List.end() && *m_Cursor == index)
        return;
    m_List.insert(m_Cursor, index);
}

void IDeathList::AddIndexUnordered(uint32_t index)
{
    const auto at = std::lower_bound(m_List.begin(), m_List.end(), index);
    if (at != m_List.end() && *at == index)
        return;
    m_List.insert(at, index);
    m_Cursor = m_List.begin();
}

void IDeathList::RemoveIndicesFrom(uint32_t count)
{
    const auto from = std::lower_bound(m_List.begin(), m_List.end(), count);
    if (from == m_List.end())
        return;
    m_List.erase(from, m_List.end());
    // The cursor may have stood in the erased part; at the end it is valid,
    // and AddIndex sends anything out of order down the unordered path.
    m_Cursor = m_List.end();
}

} // namespace selk
