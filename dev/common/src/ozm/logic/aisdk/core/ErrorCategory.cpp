#include <ozm_aisdk/ErrorCategory.h>

#include <ozm_aisdk/Warning.h>

#include <cstdarg>
#include <cstdio>

namespace ai {

const char* GetErrorCategoryName()
{
    return "Ai";
}

uint32_t GetErrorCategoryId()
{
    static const uint32_t id = [] {
        oxa::ErrorManager* manager = oxa::ErrorManager::GetSingletonInstance();
        return manager ? manager->RegisterCategory(oxa::ErrorManager::kRootCategory, GetErrorCategoryName())
                       : oxa::ErrorManager::kDefaultCategory;
    }();
    return id;
}

void ReportWarning(oxa::ErrorManager::QueryUserFlag& flag, const char* file, uint32_t line, const char* format, ...)
{
    oxa::ErrorManager* manager = oxa::ErrorManager::GetSingletonInstance();
    if (!manager)
        return;
    char message[oxa::ErrorManager::kMessageSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    manager->DisplayWarning(GetErrorCategoryId(), flag, message, file, line);
}

void ReportHandlerError(const char* className, const char* reason)
{
    AI_WARNING("A handler of the logic class \"%s\" failed: %s", className ? className : "", reason ? reason : "");
}

} // namespace ai
