/*
 * Moves a character by swapping two saved flags; once the garden flag is clear, a repeated call
 * writes nothing.
 */
#include "Character.h"

#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_aisdk/Variable.h>

namespace ai::w5 {

void MoveCharacterFromGardenToStudy(ResPtr& inStudy, ResPtr& inGarden)
{
    bool inGardenNow = false;
    ReadSavedValue(inGarden, inGardenNow, false);
    if (!inGardenNow)
        return;
    VariableSetValue(inStudy, true);
    VariableSetValue(inGarden, false);
}

} // namespace ai::w5
