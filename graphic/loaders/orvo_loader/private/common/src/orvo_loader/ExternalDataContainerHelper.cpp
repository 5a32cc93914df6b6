/*
 * Stores a container of external data as a count followed by that many resource references, and
 * rebuilds it by adding the items in stream order. The record holds a counted reference to each
 * item between the steps.
 */
#include <orvo_loader/ExternalDataContainerHelper.h>
#include <orvo_loader/StreamFields.h>

namespace orvo_loader {

void ExternalDataContainerHelper::Fill(orvo::ExternalDataContainer& container, oxa::Serializer&)
{
    m_count = container.GetExternalDataNb();
    m_items.reserve(m_count);
    for (uint32_t i = 0; i < m_count; ++i)
        m_items.emplace_back(container.GetExternalData(i));
}

void ExternalDataContainerHelper::Serialize(oxa::Serializer& serializer)
{
    Field(serializer, "NumberOfExternalData", m_count);
    if (serializer.IsWriting()) {
        for (oxa::RefPtr<orvo::ExternalData>& item : m_items)
            Reference(serializer, "ExternalData", item);
        return;
    }
    // Every item takes at least its flag: a count beyond the data is refused
    // before the slots are made.
    CheckCount(serializer, m_count, 1, "NumberOfExternalData");
    m_items.clear();
    for (uint32_t i = 0; i < m_count; ++i) {
        oxa::RefPtr<orvo::ExternalData> item;
        Reference(serializer, "ExternalData", item);
        // An unset reference is kept as a null entry, so m_items ends with exactly m_count
        // entries, and Create passes those nulls on to AddExternalData.
        m_items.push_back(std::move(item));
    }
}

CreatedResource ExternalDataContainerHelper::Create(oxa::Serializer&)
{
    NewResource<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
    // The empty result makes the descriptor raise MemoryException.
    if (!container)
        return {};
    for (const oxa::RefPtr<orvo::ExternalData>& item : m_items)
        container->AddExternalData(item.Get());
    return {container.Take(), true};
}

void RegisterExternalDataContainer()
{
    static ResourceDescriptor<ExternalDataContainerHelper> container("orvo::ExternalDataContainer");
}

} // namespace orvo_loader
