/*
 * Starts or stops the ripple behind a handle, and ignores a handle whose logic object is not an
 * AiRipple.
 */
#include "GuideEffects.h"

#include <ozm_ai_tavik/AiRipple.h>

#include <ozm_aisdk/Ai.h>

namespace ai::guides {

void RunRipple(ResPtr& handle, bool run)
{
    if (!handle.Exist())
        return;
    if (auto* ripple = dynamic_cast<AiRipple*>(Ai::GetAiInstance(handle))) {
        if (run)
            ripple->Start();
        else
            ripple->Stop();
    }
}

} // namespace ai::guides
