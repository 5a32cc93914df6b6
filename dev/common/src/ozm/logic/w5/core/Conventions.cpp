/*
 * Plays a lever's video from its current frame, say 12, back to 1, and reports whether it had to.
 */
#include "Conventions.h"

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

namespace ai::w5 {

bool PlayLeverBack(const ResPtr& video, ResPtr& hotspot)
{
    const uint32_t frame = VideoGetCurrentFrame(video);
    if (frame == 1)
        return false;
    VideoPlayReverse(video, frame, 1);
    GeometryEnable(hotspot, false);
    return true;
}

} // namespace ai::w5
