/*
 * Reaches the state cache of the current device, which must exist.
 */
#include <orvo/RenderState.h>

#include <orvo/Device.h>
#include <orvo_api/Device.h>

namespace orvo {

RenderStateCache& GetCurrentRenderStateCache()
{
    return Device::GetCurrentDevice()->GetImpDevice()->GetStateCache();
}

} // namespace orvo
