#include <ozm_tavik/CrossFader.h>

namespace tavik {

// No fade can be started yet, so the fader never draws.
void CrossFader::Init() {}

void CrossFader::Shutdown()
{
    m_Fading = false;
}

void CrossFader::Render() {}

} // namespace tavik
