/*
 * Keeps a list of reference-counted data objects, found by class ID and removed by class ID or
 * address. Adding does not check for duplicates, so lookups and removals act on the first match
 * only.
 */
#include <orvo/ExternalDataContainer.h>

namespace orvo {

void ExternalDataContainer::AddExternalData(ExternalData* data)
{
    m_externalData.emplace_back(data);
}

ExternalData* ExternalDataContainer::GetExternalDataFromId(uint32_t classID) const
{
    for (const oxa::RefPtr<ExternalData>& entry : m_externalData) {
        // The pointer is lent without a reference of its own: a caller that keeps it past a
        // removal must take one.
        if (entry && entry->GetClassID() == classID)
            return entry.Get();
    }
    return nullptr;
}

void ExternalDataContainer::RemoveExternalData(ExternalData* data)
{
    for (std::size_t index = 0; index < m_externalData.size(); ++index) {
        if (m_externalData[index].Get() == data) {
            RemoveAt(index);
            return;
        }
    }
}

void ExternalDataContainer::RemoveExternalDataFromId(uint32_t classID)
{
    for (std::size_t index = 0; index < m_externalData.size(); ++index) {
        if (m_externalData[index] && m_externalData[index]->GetClassID() == classID) {
            RemoveAt(index);
            return;
        }
    }
}

// The last entry fills the gap, so removing costs no shift; the other
// entries keep their order.
void ExternalDataContainer::RemoveAt(std::size_t index)
{
    oxa::RefPtr<ExternalData>& last = m_externalData.back();
    // Removing B from A, B, C, D gives A, D, C; for the last entry the pop alone is enough.
    if (m_externalData[index] != last)
        m_externalData[index] = last;
    m_externalData.pop_back();
}

} // namespace orvo
