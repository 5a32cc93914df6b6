#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the engine reported through the error display and the assertion
// facility, which the tests define in place of the game's system layer.
struct SndReport {
    enum class Kind { Error, Check };

    Kind eKind;
    int32_t lCode;  // errors
    int32_t lLevel; // extended errors; -1 for plain ones
    std::string strText;
    std::string strExpression; // checks
    std::string strFile;       // checks
};

namespace SndReports {

void Clear();
// The reports since the last Clear or Take, oldest first; clears them.
std::vector<SndReport> Take();

bool HasCheck(const std::vector<SndReport>& aReports, const std::string& strMessage);
bool HasError(const std::vector<SndReport>& aReports, int32_t lCode, const std::string& strText);

} // namespace SndReports
