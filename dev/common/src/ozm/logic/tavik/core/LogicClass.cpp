/*
 * Provides the memory functions for logic objects and the throwers that put a failed class or
 * instance check into words.
 */
#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Command.h>

#include <base/AllocationOperators.h>

#include <cstdio>

namespace ai {
namespace detail {

LogicMemory& LogicClassMemory()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static LogicMemory memory{&oxa::ClassAllocation::GeneralNew, &oxa::ClassAllocation::GeneralDelete};
    return memory;
}

void ThrowNotOfLogicClass(ResPtr& handle, const ozm_base::Class* expected)
{
    // snprintf cuts a reason that is too long and still ends it with a null.
    char reason[512];
    std::snprintf(reason, sizeof reason, "The logic object '%s' is not of the class %s", handle.GetName(),
                  expected->GetName());
    throw CommandException(reason);
}

void ThrowNotOfLogicClass(ResPtr& handle, const char* expected)
{
    char reason[512];
    std::snprintf(reason, sizeof reason, "The logic object '%s' is not of the class %s", handle.GetName(), expected);
    throw CommandException(reason);
}

void ThrowNoInstance(const char* className)
{
    char reason[256];
    std::snprintf(reason, sizeof reason, "%s::GetInstance: there is no %s (the global context is not loaded)",
                  className, className);
    // Unlike the class checks, this raises oxa::Exception itself.
    throw oxa::Exception(reason);
}

} // namespace detail
} // namespace ai
