#pragma once

#include <ozm_aisdk/ResPtr.h>

namespace ai::w5 {

// The character's whereabouts: when she is in the garden she moves to the
// study (the study's flag first, then the garden's cleared). Anywhere else
// nothing is written.
void MoveCharacterFromGardenToStudy(ResPtr& inStudy, ResPtr& inGarden);

} // namespace ai::w5
