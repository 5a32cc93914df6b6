#pragma once

#include <sibbe/SndSystem.h>

#include <cstdint>

// The error display code of the sound data: missing, unreadable and faulty
// projects and banks, and resources the engine does not play.
constexpr int32_t kSndErrorData = SND_kErrorDataFile;

// Shows a report about a data file: the format takes the file's name, then
// the reason.
void SndReportDataFile(const char* szFormat, const char* szFile, const char* szReason = "");
