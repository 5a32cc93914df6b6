#pragma once

#include <selk/ParticleElements.h>

#include <base/Vector3.h>

namespace selk {

// A debugging aid: values that would trap under strict floating point (a
// subnormal float, a signalling NaN) become 0, each with the line
// "Changed value" on the debugger output. Other values, infinities and quiet
// NaNs included, are left as they are.
void ValidateData(float& value);
// x, y, z in that order.
void ValidateData(oxa::Vector3& value);
// r, g, b, a in that order; the change flags are left alone.
void ValidateData(ColorRGBAF& value);

} // namespace selk
