#pragma once

#include <base/ErrorManager.h>

#include <cstdint>

namespace tavik {

// Reports a warning under "Tavik Engine"; `flag` belongs to the reporting
// site, so that the user can silence one site's repeats.
void ReportWarning(oxa::ErrorManager::QueryUserFlag& flag, const char* file, uint32_t line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

} // namespace tavik

#define TAVIK_WARNING(...)                                                          \
    do {                                                                            \
        static ::oxa::ErrorManager::QueryUserFlag tavikWarningFlag = 0;             \
        ::tavik::ReportWarning(tavikWarningFlag, __FILE__, __LINE__, __VA_ARGS__); \
    } while (false)
