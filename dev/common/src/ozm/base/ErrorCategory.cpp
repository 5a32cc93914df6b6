#include <ozm_base/TypeBase.h>

#include <base/ErrorManager.h>

namespace ozm_base {

uint32_t GetErrorCategoryId()
{
    // Registered on first use, during start-up on the main thread.
    static const uint32_t id = [] {
        oxa::ErrorManager* manager = oxa::ErrorManager::GetSingletonInstance();
        return manager ? manager->RegisterCategory(0, GetErrorCategoryName()) : 0u;
    }();
    return id;
}

} // namespace ozm_base
