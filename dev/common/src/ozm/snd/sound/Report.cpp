/*
 * Formats a data fault into a 512-byte buffer, cutting off longer text, and shows it through the
 * error manager; without one the message is dropped.
 */
#include "Report.h"

#include <ozm_snd/Manager.h>

#include <base/ErrorManager.h>

#include <cstdarg>
#include <cstdio>

namespace snd {

void ReportDataFault(const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (oxa::ErrorManager* errors = oxa::ErrorManager::GetSingletonInstance())
        errors->DisplayTrace(Manager::GetErrorId(), text);
}

} // namespace snd
