/*
 * Reports the engine's warnings to the error manager under one root category, named by the string
 * below and identified by an id that is registered when first asked for.
 */
#include <ozm_tavik/ErrorCategory.h>

#include "core/Warning.h"

#include <cstdarg>

namespace tavik {

const char* GetErrorCategoryName()
{
    return "Tavik Engine";
}

uint32_t GetErrorCategoryId()
{
    // A function-local static: the category is registered at the first call only, and later calls
    // return the same id.
    static const uint32_t id = oxa::ErrorManager::RegisterRootCategory(GetErrorCategoryName());
    return id;
}

void ReportWarning(oxa::ErrorManager::QueryUserFlag& flag, const char* file, uint32_t line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    oxa::ErrorManager::DisplayFormattedWarning(&GetErrorCategoryId, flag, file, line, format, arguments);
    va_end(arguments);
}

} // namespace tavik
