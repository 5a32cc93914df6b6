/*
 * Holds the optional values of a setting and owns them: the constructor takes over the pointers
 * passed in, and the destructor frees them through Clear.
 */
#include <ozm_snd/Setting.h>

namespace snd {

Setting::Setting(InitValue<float>* volume, InitValue<float>* fadeIn, uint32_t fadeInCurve, InitValue<float>* fadeOut,
                 uint32_t fadeOutCurve, InitValue<float>* pitch, InitValue<int32_t>* nbLoop, VirtualPanning* panning,
                 InitValue<oxa::Vector3>* position, int32_t behaviour)
    : m_Volume(volume), m_FadeIn(fadeIn), m_FadeInCurve(fadeInCurve), m_FadeOut(fadeOut), m_FadeOutCurve(fadeOutCurve),
      m_Pitch(pitch), m_NbLoop(nbLoop), m_Panning(panning), m_Position(position), m_Behaviour(behaviour)
{
}

Setting::~Setting() { Clear(); }

void Setting::Clear()
{
    delete m_Volume;
    delete m_FadeIn;
    delete m_FadeOut;
    delete m_Pitch;
    delete m_NbLoop;
    delete m_Panning;
    delete m_Position;
    // Nulling makes a second Clear harmless, as when Serialize clears before reading and the
    // destructor follows. A null value makes Sound use its default setting instead.
    m_Volume = m_FadeIn = m_FadeOut = m_Pitch = nullptr;
    m_NbLoop = nullptr;
    m_Panning = nullptr;
    m_Position = nullptr;
    m_FadeInCurve = m_FadeOutCurve = 0;
    m_Behaviour = kNothing;
}

} // namespace snd
