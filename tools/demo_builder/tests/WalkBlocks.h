#pragma once

// Where the parts of the demo's walk lie in its script. After the first
// part, each is a block between the comment lines "; <name> walk begins"
// and "; <name> walk ends" on frames of its own, and a test counts the
// frames of its part from its block's first event: a block put in before it
// moves the frames the test checks along with it.

#include <test_support/BuildPaths.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace demo_test {

// The frame of the first event of the named block, 0 when the script has
// no such block.
inline uint32_t WalkBlockStart(const std::string& name,
                               const char* script = test_support::BuildPath("DEMO_WALK_SCRIPT"))
{
    std::ifstream stream(script);
    const std::string marker = "; " + name + " walk begins";
    bool inside = false;
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inside) {
            inside = line == marker;
            continue;
        }
        if (line.empty() || line[0] == ';')
            continue;
        try {
            return static_cast<uint32_t>(std::stoul(line));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

// The name of the game program's capture of a frame.
inline std::string CaptureName(uint32_t frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame_%05u.png", frame);
    return name;
}

// The events of the walk's script from frame `first` to frame `last`, each
// moved by `shift` frames.
inline std::string WalkEvents(uint32_t first, uint32_t last, int64_t shift)
{
    std::ifstream stream(test_support::BuildPath("DEMO_WALK_SCRIPT"));
    std::string events;
    for (std::string line; std::getline(stream, line);) {
        if (line.empty() || line[0] == ';')
            continue;
        std::istringstream words(line);
        uint32_t frame = 0;
        std::string rest;
        if (!(words >> frame) || frame < first || frame > last)
            continue;
        std::getline(words, rest);
        events += std::to_string(static_cast<int64_t>(frame) + shift) + rest + "\n";
    }
    return events;
}

} // namespace demo_test
