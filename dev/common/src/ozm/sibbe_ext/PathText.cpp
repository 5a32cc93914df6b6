/*
 * Lowers each character up to the terminating zero; null is ignored.
 */
#include "PathText.h"

#include <base/SystemBase.h>

namespace sibbe_ext {

void LowerCaseInPlace(char* path)
{
    if (!path)
        return;
    for (char* c = path; *c; ++c)
        *c = oxa::SystemBase::ToLower(*c);
}

} // namespace sibbe_ext
