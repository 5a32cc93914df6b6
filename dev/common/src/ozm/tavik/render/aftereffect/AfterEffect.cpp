/*
 * Pairs each real change of an effect's enabled state with Init or DeInit, and withdraws a dying
 * effect from the manager.
 */
#include <ozm_tavik/AfterEffect.h>

namespace tavik {

AfterEffect::~AfterEffect()
{
    if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast())
        manager->ForgetEffect(this);
}

void AfterEffect::Enable(bool enable)
{
    if (enable && !m_Enabled) {
        Init();
        m_Enabled = true;
        // AfterEffectManager::Refresh compares this count to skip its chain check.
        ++ms_EnableChanges;
    } else if (!enable && m_Enabled) {
        DeInit();
        m_Enabled = false;
        ++ms_EnableChanges;
    }
}

} // namespace tavik
