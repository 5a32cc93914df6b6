/*
 * Creates the "C" locale object on the first call and shares it afterwards.
 */
#include "CLocale.h"

#include <base/Exception.h>

namespace ozm_base {

locale_t GetCLocale()
{
    // The static initialiser runs once, even when several threads arrive together.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!locale)
        throw oxa::Exception("The C locale cannot be created.");
    return locale;
}

} // namespace ozm_base
