#pragma once

// A node's files as a plain program would take them: every file read whole,
// the pictures its bundles hold decoded, its videos opened, indexed and
// their first frame decoded, and the sound files its sounds come from read.

#include <cstdint>
#include <string>
#include <vector>

namespace demo_bench {

class NodeFiles {
public:
    // `folder`: the node's own folder (every file under it is read);
    // `videos` and `sounds`: further files of the node kept elsewhere.
    NodeFiles(const std::string& folder, std::vector<std::string> videos, std::vector<std::string> sounds);

    // Whether every file was found and read once, decoded; else why not.
    bool Complete() const { return m_Failure.empty(); }
    const std::string& Failure() const { return m_Failure; }

    // Reads and decodes everything once more; the bytes read and decoded.
    uint64_t ReadAndDecode() const;

private:
    uint64_t Run(std::string* failure) const;

    std::vector<std::string> m_Files;
    std::vector<std::string> m_Videos;
    std::vector<std::string> m_Sounds;
    std::string m_Failure;
};

} // namespace demo_bench
