#pragma once

#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/ResPtr.h>

namespace ai::amulet {

// Whether the handle names an interpolator now. The effect leaves alone
// what its init file names wrongly instead of failing part-way through.
inline bool IsInterpolator(ResPtr& handle) { return handle.Exist() && handle.IsInstanceOf(InterpolatorClass()); }

} // namespace ai::amulet
