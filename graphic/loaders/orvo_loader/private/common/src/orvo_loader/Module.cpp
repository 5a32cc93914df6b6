/*
 * Counts Init and Shutdown calls and does the set-up whenever Init raises the count from 0 to 1.
 */
#include <orvo_loader/Module.h>

#include "RegistrationGroups.h"

#include <base/LibraryErrorCategory.h>

namespace orvo_loader {

namespace {

int32_t s_initCount = 0;
uint32_t s_errorCategory = 0;
bool s_categoryRegistered = false;

} // namespace

void Init()
{
    if (++s_initCount != 1)
        return;
    // The count can come back to 0 and rise again; the flag keeps the category from being
    // registered twice.
    if (!s_categoryRegistered) {
        s_errorCategory = oxa::RegisterLibraryErrorCategory("Orvo_Loader");
        s_categoryRegistered = true;
    }
    RunRegistrationGroups();
}

void Shutdown() { --s_initCount; }

int32_t GetInitCount() { return s_initCount; }

void SetInitCount(int32_t count) { s_initCount = count; }

uint32_t GetErrorCategory() { return s_errorCategory; }

} // namespace orvo_loader
