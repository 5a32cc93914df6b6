/*
 * On the first frame, sets the rail hotspots and control points for the current state, then stops
 * listening for frames.
 */
#include <ozm_ai_global/AiRailOpenToSubnode.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiRailOpenToSubnode::Create() { return CreateLogic<AiRailOpenToSubnode>(); }

void AiRailOpenToSubnode::OnFirstFrame()
{
    EnableRailHotspots();
    ResetControlPoints();
    StopFirstFrame();
}

} // namespace ai
