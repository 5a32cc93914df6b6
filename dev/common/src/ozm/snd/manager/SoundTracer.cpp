#include <ozm_snd/SoundTracer.h>

namespace snd {

SoundTracerDebugOutput& SoundTracerDebugOutput::GetDefault()
{
    // Never destroyed: traces may come from destructors that run at exit.
    static SoundTracerDebugOutput* instance = new SoundTracerDebugOutput;
    return *instance;
}

} // namespace snd
