/*
 * Hands each request unchanged to the child and returns the child's result; until SetChild has
 * given one, it answers C_TOOL_PAUSED with zero frames and leaves the buffer untouched.
 */
#include "toolarch/tools/SndSlowMotionTool.h"

#include "toolarch/renderers/rmac/RMAC.h"

int32_t SndSlowMotionTool::Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced,
                                   CAudioRenderer* pRenderer)
{
    if (!m_pChild) {
        if (pulNbFramesProduced)
            *pulNbFramesProduced = 0;
        return C_TOOL_PAUSED;
    }
    return m_pChild->Process(stRequest, pulNbFramesProduced, pRenderer);
}

void SndSlowMotionTool::GetOutputFormat(SndFormat* pFormat) const
{
    if (pFormat)
        *pFormat = RMAC::kFormat;
}
