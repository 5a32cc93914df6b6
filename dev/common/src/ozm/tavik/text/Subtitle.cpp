/*
 * Holds the class descriptor and one play signal, built on first request.
 */
#include <ozm_tavik/Subtitle.h>

namespace tavik {

const ozm_base::Class Subtitle::ms_class("Subtitle", &Resource::ms_class, 0, nullptr);

Subtitle::ResourceSignal& Subtitle::GetPlaySignal()
{
    static ResourceSignal signal;
    return signal;
}

} // namespace tavik
