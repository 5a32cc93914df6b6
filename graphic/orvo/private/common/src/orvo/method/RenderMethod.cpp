#include <orvo/RenderMethod.h>

#include <orvo/RenderMethodManager.h>

namespace orvo {

RenderMethod::~RenderMethod()
{
    if (m_groupIndex == kNoIndex)
        return;
    // Only the slot that still names this method is freed: after the
    // manager's Clear the number may belong to another method.
    RenderMethodManager* manager = RenderMethodManager::GetInstance();
    if (manager && manager->GetRenderMethod(m_groupIndex) == this)
        manager->Unregister(m_groupIndex);
}

void RenderMethod::RegisterToManager()
{
    if (m_groupIndex != kNoIndex)
        return; // one number per method
    if (RenderMethodManager* manager = RenderMethodManager::GetInstance())
        m_groupIndex = manager->Register(this);
}

Resource* RenderMethod::Clone(EnumCloneType kind)
{
    return CloneThroughFactory(kind);
}

} // namespace orvo
