#include <ozm_snd/SoundTracer.h>

namespace snd {

SoundTracerDebugOutput& SoundTracerDebugOutput::GetDefault()
{
    // Never destroyed: traces may come from destructors that run at exit.
    static SoundTracerDebugOutput* instance = new SoundTracerDebugOutput;
    return *instance;
}

void SoundTracerDebugOutput::WriteLine(const char* text)
{
    m_Lines.emplace_back(text ? text : "");
    if (m_Lines.size() > kMaxLines)
        m_Lines.pop_front();
}

} // namespace snd
