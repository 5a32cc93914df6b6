/*
 * Presents a sound sequence as a named resource, either owning it and initialising it here, or
 * only pointing at one held elsewhere.
 */
#include <ozm_tavik/SequenceResource.h>

#include <ozm_snd/Sequence.h>

namespace tavik {

const ozm_base::Class SequenceResource::ms_class("SequenceResource", &Resource::ms_class, 0, nullptr);

// m_Sequence is set from m_Owned, so m_Owned must stay declared before it.
SequenceResource::SequenceResource(const char* name, std::unique_ptr<snd::Sequence> sequence)
    : m_Owned(std::move(sequence)), m_Sequence(m_Owned.get())
{
    SetName(name);
    if (m_Sequence)
        m_Sequence->Init();
}

SequenceResource::SequenceResource(const char* name, snd::Sequence* held) : m_Sequence(held)
{
    SetName(name);
}

SequenceResource::~SequenceResource() = default;

} // namespace tavik
