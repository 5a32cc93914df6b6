/*
 * Ties a rule to one family of its sequence by name and answers whether that family, or a sound of
 * it, is playing. Init looks the family up, so it must run once the families are in the sequence;
 * a rule without its family is false.
 */
#include "../sound/Report.h"

#include <ozm_snd/Familly.h>
#include <ozm_snd/Rules.h>
#include <ozm_snd/Sequence.h>

namespace snd {

FamillyRule::FamillyRule(Sequence* sequence, const char* famillyName, bool condition)
    : Rules(sequence, condition), m_FamillyName(famillyName ? famillyName : "")
{
}

void FamillyRule::Init()
{
    m_Familly = GetSequence() ? GetSequence()->GetFamilly(m_FamillyName.c_str()) : nullptr;
    if (!m_Familly)
        ReportDataFault("Sound sequence %s: a rule names the family \"%s\", which it does not hold\n",
                        GetSequence() ? GetSequence()->GetName().c_str() : "(none)", m_FamillyName.c_str());
}

bool FamillyPlaying::IsTrue() const { return m_Familly && m_Familly->IsPlaying(); }

bool FamillyPlayingSound::IsTrue() const { return m_Familly && m_Familly->IsSoundPlaying(); }

} // namespace snd
