#pragma once

// The reports of a run of the demo: the lines of the program's or the
// debugger's output that tell of missing or broken data, or of any warning
// or error the engine gives, and every line of the listing an allocator
// prints of the blocks still allocated when it goes (a leak at the exit).

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace demo_test {

// Words of the lines that tell of missing or unreadable data.
inline constexpr const char* kReportWords[] = {"Warning:", "Fatal error:", "Error:", "missing", "cannot", "could not",
                                       "not found", "skipped", "No game data", "No font", "does not exist",
                                       "is no ", "Failed to Open"};
// Words of the lines of an allocator's listing of its blocks: its headings,
// its column heading, its counts and its end.
inline constexpr const char* kListingWords[] = {"Dumping allocations for ", "End of allocations for ",
                                                "Dumping page statistics for ", "End of page statistics for ",
                                                "Allocations Pagellocator: ", "Used size", "Number of allocations: ",
                                                "Nbr of allocations requests: ", "Total nbr of Pages: "};

// Whether `line` holds one of `words`.
template <size_t N>
bool HasAnyWord(const std::string& line, const char* const (&words)[N])
{
    return std::any_of(std::begin(words), std::end(words),
                       [&line](const char* word) { return line.find(word) != std::string::npos; });
}

// A row of a listing: a pool's heading ("Pool: 96 bytes") or a block's
// address and size ("0x7F0E8116D320<tab>    96"), a line break's return
// after it or not.
inline bool IsListingRow(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.starts_with("Pool: "))
        return line.ends_with(" bytes");
    const size_t tab = line.find('\t');
    if (!line.starts_with("0x") || tab == std::string_view::npos || tab == 2)
        return false;
    const size_t size = line.find_first_not_of(' ', tab + 1);
    return size != std::string_view::npos &&
           line.substr(2, tab - 2).find_first_not_of("0123456789ABCDEF") == std::string_view::npos &&
           line.substr(size).find_first_not_of("0123456789") == std::string_view::npos;
}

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
        if (placed || HasAnyWord(line, kReportWords) || HasAnyWord(line, kListingWords) || IsListingRow(line))
            reports.push_back(line);
    }
    return reports;
}

} // namespace demo_test
