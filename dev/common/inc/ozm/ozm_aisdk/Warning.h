#pragma once

#include <base/ErrorManager.h>

#include <cstdint>

namespace ai {

// Reports a warning under "Ai", the category of every logic library; `flag`
// belongs to the reporting site, so that the user can silence one site's
// repeats.
void ReportWarning(oxa::ErrorManager::QueryUserFlag& flag, const char* file, uint32_t line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

} // namespace ai

#define AI_WARNING(...)                                                         \
    do {                                                                        \
        static ::oxa::ErrorManager::QueryUserFlag aiWarningFlag = 0;            \
        ::ai::ReportWarning(aiWarningFlag, __FILE__, __LINE__, __VA_ARGS__);    \
    } while (false)
