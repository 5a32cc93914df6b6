#pragma once

#include <ozm_aisdk/ErrorCategory.h>

#include <base/ErrorManager.h>

#include <cstdint>

namespace ai {
// The logic SDK's warning under "Ai" (defined by the SDK beside its error
// category); `flag` belongs to the reporting site.
void ReportWarning(oxa::ErrorManager::QueryUserFlag& flag, const char* file, uint32_t line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
} // namespace ai

// A warning of the behaviours, one flag per site as the SDK's own.
#define BEHAVIOUR_WARNING(...)                                                  \
    do {                                                                        \
        static ::oxa::ErrorManager::QueryUserFlag behaviourWarningFlag = 0;     \
        ::ai::ReportWarning(behaviourWarningFlag, __FILE__, __LINE__, __VA_ARGS__); \
    } while (false)
