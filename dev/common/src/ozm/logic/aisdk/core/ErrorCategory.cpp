/*
 * Routes the logic layer's warnings to the error manager under a root category of its own.
 */
#include <ozm_aisdk/ErrorCategory.h>

#include <ozm_aisdk/Warning.h>

#include <cstdarg>

namespace ai {

const char* GetErrorCategoryName()
{
    return "Ai";
}

uint32_t GetErrorCategoryId()
{
    // Registered on first use and only once; later calls return the same id.
    static const uint32_t id = oxa::ErrorManager::RegisterRootCategory(GetErrorCategoryName());
    return id;
}

void ReportWarning(oxa::ErrorManager::QueryUserFlag& flag, const char* file, uint32_t line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The function is passed, not its result.
    oxa::ErrorManager::DisplayFormattedWarning(&GetErrorCategoryId, flag, file, line, format, arguments);
    va_end(arguments);
}

void ReportHandlerError(const char* className, const char* reason)
{
    // Null texts become empty because %s needs a valid string.
    AI_WARNING("A handler of the logic class \"%s\" failed: %s", className ? className : "", reason ? reason : "");
}

} // namespace ai
