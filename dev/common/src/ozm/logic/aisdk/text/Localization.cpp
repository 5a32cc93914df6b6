/*
 * Forwards reading and setting the language to the single tavik localization manager and keeps no
 * copy of it here.
 */
#include <ozm_aisdk/Localization.h>

#include <ozm_tavik/LocalizationManager.h>

namespace ai {

const char* LocalizationGetLanguage()
{
    return tavik::LocalizationManager::GetSingletonInstance()->GetLanguage();
}

void LocalizationSetLanguage(const char* language)
{
    tavik::LocalizationManager::GetSingletonInstance()->SetLanguage(language);
}

} // namespace ai
