#include <base/Allocator.h>
#include <base/ErrorManager.h>

namespace oxa {

uint32_t MEM_InitErrorCategory(uint32_t parent, const char* name)
{
    // Null while the manager is being built (a re-entrant creation) or after
    // exit: the caller keeps its category unset and may try again later.
    ErrorManager* manager = ErrorManager::GetSingletonInstance();
    if (!manager)
        return 0xFFFFFFFFu;
    const uint32_t index = manager->RegisterCategory(parent, name);
    manager->RegisterUserFlag(index, "Reports");
    manager->RegisterUserFlag(index, "Statistics");
    manager->RegisterUserFlag(index, "Validation");
    manager->SetUserFlag(index, 1, true);
    return index;
}

} // namespace oxa
