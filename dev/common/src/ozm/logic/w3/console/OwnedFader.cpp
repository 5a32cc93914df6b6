/*
 * Forwards fade calls to the one fader that Make builds or replaces; without a fader they do
 * nothing.
 */
#include <ozm_ai_w3/OwnedFader.h>

namespace ai::w3 {

SequenceFader& OwnedFader::Make(uint32_t method)
{
    // Only the low byte counts: 0x102 gives method 2. References from an earlier Make end here.
    m_fader = std::make_unique<SequenceFader>(static_cast<SequenceFader::FadingMethod>(method & 0xFFu));
    return *m_fader;
}

void OwnedFader::Pause()
{
    if (m_fader)
        m_fader->Pause();
}

void OwnedFader::Resume()
{
    if (m_fader)
        m_fader->Resume();
}

void OwnedFader::SetTo(uint32_t count)
{
    if (m_fader)
        m_fader->SetTo(count);
}

void OwnedFader::FadeTo(uint32_t count)
{
    if (m_fader)
        m_fader->FadeTo(count);
}

} // namespace ai::w3
