#pragma once

// The C conventions ("." as the decimal point) for the conversions, whatever
// the user's settings; the process locale is never changed. The bodies live
// in platform/<name>/CLocale.cpp.

namespace ozm_base {

// The number at the start of `text` (not null), read as strtod reads it in
// the C locale.
double ParseDoubleInCLocale(const char* text);

// Makes the C locale current on this thread for the life of the object (for
// printf-style formats given by callers), then restores the thread's locale.
class ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    void* m_Previous; // the thread's locale object before
};

} // namespace ozm_base
