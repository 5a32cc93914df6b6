#pragma once

namespace orvo_dx {

// What the shader-compiler probe learnt when the configuration was built:
// whether the compiler places integer or boolean constants elsewhere than
// in their own register sets, so that their values go up as floats.
bool AreIntegerConstantsEmulated();
bool AreBooleanConstantsEmulated();

} // namespace orvo_dx
