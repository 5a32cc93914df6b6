#pragma once

#include <locale.h>

namespace ozm_base {

// The C locale as a locale object, for the conversions that must read and
// write "." whatever the user's settings. Created once, never freed; the
// process locale is never changed.
locale_t GetCLocale();

// Makes the C locale current on this thread for the life of the object (for
// printf-style formats given by callers), then restores the thread's locale.
class ScopedCLocale {
public:
    ScopedCLocale() : m_Previous(uselocale(GetCLocale())) {}
    ~ScopedCLocale() { uselocale(m_Previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_Previous;
};

} // namespace ozm_base
