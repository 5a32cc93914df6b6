/*
 * Formats the report in a fixed stack buffer and shows it as a data error, cut at 831 characters.
 */
#include "data/SndDataReport.h"

#include "data/SndSearchPath.h"

#include <sibbe/SndSystem.h>

#include <cstdio>

void SndReportDataFile(const char* szFormat, const char* szFile, const char* szReason)
{
    char szMessage[SndSearchPath::kPathSize + 320];
    std::snprintf(szMessage, sizeof(szMessage), szFormat, szFile, szReason);
    SND_fn_vDisplayError(kSndErrorData, szMessage);
}
