/*
 * Collects the engine's error and assertion reports in one process-wide list instead of showing
 * them. The C functions turn their arguments into an SndReport and pass it to Record, while Clear
 * and Take empty the list under the same mutex. The two Has functions search a list the caller
 * already took, so they need no lock.
 */
#include "support/SndReports.h"

#include <sibbe/SndSystem.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_Mutex;
std::vector<SndReport> g_aReports;

void Record(SndReport stReport)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_aReports.push_back(std::move(stReport));
}

} // namespace

extern "C" {

// Null text becomes an empty string here and in the functions below, since a std::string can't be
// built from a null pointer.
void SND_fn_vDisplayError(int32_t lNumber, const char* szMessage)
{
    Record(SndReport{SndReport::Kind::Error, lNumber, -1, szMessage ? szMessage : "", "", ""});
}

void SND_fn_vDisplayErrorEx(int32_t lNumber, const char* szMessage, int32_t lLevel)
{
    Record(SndReport{SndReport::Kind::Error, lNumber, lLevel, szMessage ? szMessage : "", "", ""});
}

// The line number is dropped, and the text stays empty, so HasCheck finds such a report only when
// asked for an empty message.
void __snd_assert(const char* szExpression, const char* szFile, int32_t)
{
    Record(SndReport{SndReport::Kind::Check, 0, -1, "", szExpression ? szExpression : "", szFile ? szFile : ""});
}

void __snd_assert_message(const char* szExpression, const char* szFile, int32_t, const char* szMessage)
{
    Record(SndReport{SndReport::Kind::Check, 0, -1, szMessage ? szMessage : "", szExpression ? szExpression : "",
                     szFile ? szFile : ""});
}

} // extern "C"

namespace SndReports {

void Clear()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_aReports.clear();
}

// Swapping under the lock puts a concurrent report either in this result or in the next one, never
// in both.
std::vector<SndReport> Take()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    std::vector<SndReport> aReports;
    aReports.swap(g_aReports);
    return aReports;
}

bool HasCheck(const std::vector<SndReport>& aReports, const std::string& strMessage)
{
    return std::any_of(aReports.begin(), aReports.end(), [&](const SndReport& stReport) {
        return stReport.eKind == SndReport::Kind::Check && stReport.strText == strMessage;
    });
}

// The text must match in full; the level is not compared, so plain and extended errors both count.
bool HasError(const std::vector<SndReport>& aReports, int32_t lCode, const std::string& strText)
{
    return std::any_of(aReports.begin(), aReports.end(), [&](const SndReport& stReport) {
        return stReport.eKind == SndReport::Kind::Error && stReport.lCode == lCode && stReport.strText == strText;
    });
}

} // namespace SndReports
