/*
 * Registers a library's category under the root and sets kLibraryCategorySystemFlag on it; with no
 * error manager, the root category is returned instead.
 */
#include <base/LibraryErrorCategory.h>

#include <base/ErrorManager.h>

namespace oxa {

uint32_t RegisterLibraryErrorCategory(const char* name)
{
    ErrorManager* errors = ErrorManager::GetSingletonInstance();
    if (!errors)
        return ErrorManager::kRootCategory;
    const uint32_t category = errors->RegisterCategory(ErrorManager::kRootCategory, name);
    errors->SetSystemFlag(category, kLibraryCategorySystemFlag, true);
    return category;
}

} // namespace oxa
