/*
 * Counts initialisations of the library and registers its error category on the first one.
 */
#include <nevra/Module.h>

#include <base/LibraryErrorCategory.h>

namespace nevra {

namespace {

int32_t s_initCount = 0;
uint32_t s_errorCategory = 0;
bool s_categoryRegistered = false;

} // namespace

bool Init()
{
    // The separate flag outlives Shutdown, so a count that returns to 0 and rises to 1 again does
    // not register the category twice.
    if (++s_initCount == 1 && !s_categoryRegistered) {
        s_errorCategory = oxa::RegisterLibraryErrorCategory("Nevra");
        s_categoryRegistered = true;
    }
    return true;
}

void Shutdown()
{
    --s_initCount;
}

int32_t GetInitCount()
{
    return s_initCount;
}

void SetInitCount(int32_t count)
{
    s_initCount = count;
}

uint32_t GetErrorCategory()
{
    return s_errorCategory;
}

} // namespace nevra
