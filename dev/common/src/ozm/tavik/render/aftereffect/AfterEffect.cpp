#include <ozm_tavik/AfterEffect.h>

namespace tavik {

void AfterEffect::Enable(bool enable)
{
    if (enable && !m_Enabled) {
        Init();
        m_Enabled = true;
    } else if (!enable && m_Enabled) {
        DeInit();
        m_Enabled = false;
    }
}

} // namespace tavik
