/*
 * Counts the languages on offer as the number of folders listed directly under "/localisation/".
 */
#include <ozm_tavik/LocalizationManager.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/PathObject.h>

namespace tavik {

LocalizationManager* LocalizationManager::ms_SingletonInstance = nullptr;

LocalizationManager* LocalizationManager::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateStatic<LocalizationManager>();
}

uint32_t LocalizationManager::Count() const
{
    oxa::FileManager* files = oxa::FileManager::GetSingletonInstance();
    // A missing file manager or a missing folder both count as zero languages, settled here before
    // a listing is attempted.
    if (!files || !files->DirectoryExists("/localisation/"))
        return 0;
    oxa::List<oxa::PathObject> folders;
    try {
        files->GetDirectoryList("/localisation/*", folders);
    } catch (const oxa::Exception&) {
        return 0; // an unreadable folder offers no language
    }
    return static_cast<uint32_t>(folders.size());
}

} // namespace tavik
