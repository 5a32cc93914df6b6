#pragma once

// The reports of a run of the demo: the lines of the program's or the
// debugger's output that tell of missing or broken data, or of any warning
// or error the engine gives.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace demo_test {

// Words of the lines that tell of missing or unreadable data.
inline constexpr const char* kReportWords[] = {"Warning:", "Fatal error:", "Error:", "missing", "cannot", "could not",
                                       "not found", "skipped", "No game data", "No font", "does not exist",
                                       "is no ", "Failed to Open"};
// The lines of `text` that tell of data the game lacks or cannot read, and
// every warning or error the engine reports: in the program's output a line
// of its own ("Warning: ..."), in the debugger's a message followed by the
// place it comes from ("\n\nFilename: ...").
inline std::vector<std::string> DataReports(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> reports;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool placed = i + 2 < lines.size() && lines[i + 1].empty() && lines[i + 2].starts_with("Filename: ");
        const bool worded = std::any_of(
            std::begin(kReportWords), std::end(kReportWords),
            [&line](const char* word) { return line.find(word) != std::string::npos; });
        if (placed || worded)
            reports.push_back(line);
    }
    return reports;
}

} // namespace demo_test
