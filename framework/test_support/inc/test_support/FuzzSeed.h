#pragma once

// Tests whose files make good fuzz seeds write them: with OXA_SEED_DIR set,
// each goes there under its name (the caller puts the bytes that pick a
// fuzzer's mode in front); otherwise nothing is written.

#include <cstdlib>
#include <fstream>
#include <string>

namespace oxa::test {

inline void KeepFuzzSeed(const std::string& name, const std::string& bytes)
{
    if (const char* folder = std::getenv("OXA_SEED_DIR"))
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << bytes;
}

} // namespace oxa::test
