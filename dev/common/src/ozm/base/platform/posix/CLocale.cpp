#include "CLocale.h"

#include <base/Exception.h>

#include <locale.h>
#include <stdlib.h>

namespace ozm_base {

namespace {

static_assert(sizeof(locale_t) == sizeof(void*), "a locale object is kept as a pointer");

// The C locale as a locale object. Created once, never freed.
locale_t GetCLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!locale)
        throw oxa::Exception("The C locale cannot be created.");
    return locale;
}

} // namespace

double ParseDoubleInCLocale(const char* text) { return strtod_l(text, nullptr, GetCLocale()); }

ScopedCLocale::ScopedCLocale() : m_Previous(uselocale(GetCLocale())) {}

ScopedCLocale::~ScopedCLocale() { uselocale(static_cast<locale_t>(m_Previous)); }

} // namespace ozm_base
