#include <nevra/Module.h>

#include <base/ErrorManager.h>

namespace nevra {

namespace {

constexpr uint32_t kCategorySystemFlag = 64;

int32_t s_initCount = 0;
uint32_t s_errorCategory = 0;
bool s_categoryRegistered = false;

} // namespace

bool Init()
{
    if (++s_initCount == 1 && !s_categoryRegistered) {
        oxa::ErrorManager* errors = oxa::ErrorManager::GetSingletonInstance();
        s_errorCategory = errors->RegisterCategory(oxa::ErrorManager::kRootCategory, "Nevra");
        errors->SetSystemFlag(s_errorCategory, kCategorySystemFlag, true);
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
