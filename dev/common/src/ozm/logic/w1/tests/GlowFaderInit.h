#pragma once

#include <string>

namespace ai_bench {

// The init file of a geometry fader that glows `geometry` between the
// alpha limits 0.25 and 0.75.
inline std::string FaderInit(const std::string& geometry)
{
    return "m_destinationGeometryResName(string, " + geometry +
           ")\nm_targetPitch(f32, 0)\nm_targetYaw(f32, 0)\nm_targetObjectResName(string, NULL)\n"
           "m_angleMin(f32, 30)\nm_angleMax(f32, 5)\nm_speedIn(f32, 1)\nm_speedOut(f32, 1)\nm_exponent(f32, 1)\n"
           "m_constantIntensity(vector3, 0, 0, 0)\nm_interpolatorResName(string, NULL)\nm_blendModeSrc(u32, 5)\n"
           "m_blendModeDest(u32, 2)\nm_alphaMin(f32, 0.25)\nm_alphaMax(f32, 0.75)\n";
}

} // namespace ai_bench
