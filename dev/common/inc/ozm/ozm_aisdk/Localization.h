#pragma once

namespace ai {

// The localisation manager's current language ("english" until set).
const char* LocalizationGetLanguage();
void LocalizationSetLanguage(const char* language);

} // namespace ai
