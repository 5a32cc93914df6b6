#pragma once

#include <orvo/ParameterRenderEnum.h>

namespace orvo_shader {

// Whether a pass blended this way mixes with what the frame buffer holds:
// its source factor reads the frame buffer, or its destination factor keeps
// some of it.
inline bool BlendsWithFrameBuffer(const orvo::OUTPUTBLENDARG& src, const orvo::OUTPUTBLENDARG& dst)
{
    switch (src.Get()) {
    case orvo::OUTPUTBLENDARG_DESTALPHA:
    case orvo::OUTPUTBLENDARG_INVDESTALPHA:
    case orvo::OUTPUTBLENDARG_DESTCOLOR:
    case orvo::OUTPUTBLENDARG_INVDESTCOLOR:
        return true;
    default:
        return dst.Get() != orvo::OUTPUTBLENDARG_ZERO;
    }
}

} // namespace orvo_shader
