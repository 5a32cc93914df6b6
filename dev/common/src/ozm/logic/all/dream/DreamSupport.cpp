/*
 * Counts up from 1 in one program-wide static; not synchronised.
 */
#include "DreamSupport.h"

namespace ai::dream {

uint32_t NextCloneNumber()
{
    static uint32_t counter = 0;
    return ++counter;
}

} // namespace ai::dream
