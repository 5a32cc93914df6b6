#pragma once

// The bench's data folder as the game sees it: where it is mounted, and the
// writes into it that must not leave a stale parse behind.

#include <test_support/TempFolder.h>

#include <string>

namespace ai_bench {

// Where the data folder is mounted, and where its nodes' folders lie.
inline constexpr const char* kDataDrive = "/gamedata/";
inline constexpr const char* kNodesFolder = "/gamedata/global/";

// Writes a file of the data folder (a path relative to it) and drops the
// cached trees of its last parse: a fuzz run keeps the nodes' files parsed
// across loads (see Bench::TakeBaseline).
void WriteDataFile(oxa::test::TempFolder& data, const std::string& file, const std::string& text);

// The game path of the init file of the logic row `name` (of class
// `className`) on a node, empty for a name of no node.
std::string InitFilePath(const std::string& node, const std::string& className, const std::string& name);

} // namespace ai_bench
