/*
 * Turns a handle into its logic object, or into a warning and null when the object is missing or
 * the lookup throws, so a caller has only the pointer to test.
 */
#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_aisdk/Warning.h>

#include <base/Exception.h>

namespace ai::detail {

Ai* FindAnyLogic(ResPtr& handle)
{
    try {
        if (!handle.Exist()) {
            AI_WARNING("No logic object \"%s\" was found; what needs it is skipped.", handle.GetName());
            return nullptr;
        }
        // Stays inside the try: an oxa::Exception raised here also ends as null.
        return Ai::GetAiInstance(handle);
    } catch (const oxa::Exception& error) {
        AI_WARNING("The logic object \"%s\" cannot be used (%s); what needs it is skipped.", handle.GetName(),
                   error.GetReason());
        return nullptr;
    }
}

void ReportNotOfClass(ResPtr& handle, const char* expected)
{
    AI_WARNING("The logic object \"%s\" is no %s; what needs it is skipped.", handle.GetName(), expected);
}

} // namespace ai::detail
