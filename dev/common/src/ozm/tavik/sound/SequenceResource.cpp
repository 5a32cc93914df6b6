#include <ozm_tavik/SequenceResource.h>

#include <ozm_snd/Sequence.h>

namespace tavik {

const ozm_base::Class SequenceResource::ms_class("SequenceResource", &Resource::ms_class, 0, nullptr);

SequenceResource::SequenceResource(const char* name, std::unique_ptr<snd::Sequence> sequence)
    : m_Sequence(std::move(sequence))
{
    SetName(name);
    if (m_Sequence)
        m_Sequence->Init();
}

SequenceResource::~SequenceResource() = default;

} // namespace tavik
