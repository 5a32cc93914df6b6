#pragma once

// A file the file benchmarks read, made in the system's temporary folder and
// removed with the object: `block` written `repeats` times.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace oxa_bench {

class FileOnDisk {
public:
    FileOnDisk(const std::vector<uint8_t>& block, uint32_t repeats)
    {
        char pattern[] = "/tmp/oxa-bench-XXXXXX";
        const int descriptor = ::mkstemp(pattern);
        if (descriptor < 0)
            std::abort();
        m_Path = pattern;
        for (uint32_t i = 0; i < repeats; ++i)
            if (::write(descriptor, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
                std::abort();
        ::close(descriptor);
    }
    ~FileOnDisk() { ::unlink(m_Path.c_str()); }
    FileOnDisk(const FileOnDisk&) = delete;
    FileOnDisk& operator=(const FileOnDisk&) = delete;

    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

} // namespace oxa_bench
