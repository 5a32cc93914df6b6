#pragma once

// The bench's save drive: the operating system's files of one folder, with
// two faults a test can ask for. A write can fail as on a full disk (the nth
// write from the moment asked), and the process can be killed outright
// (SIGKILL) once a file whose name holds a given text has received k bytes:
// the first k bytes reach the disk, nothing after them.

#include <base/NativeDiskDrive.h>

#include <cstdint>
#include <string>

namespace ai_bench {

class BenchDrive : public oxa::NativeDiskDrive {
public:
    // `root`: the native folder; every path of the mount ("/save/") is a path
    // below it, for every operation.
    explicit BenchDrive(const std::string& root) : NativeDiskDrive(root) {}

    // The nth write from now (1 the next) raises the disk-full file error;
    // 0 lets every write through.
    void FailWrite(uint32_t nth) { m_WritesLeft = nth; }
    // Kills the process once `k` bytes were written to a file whose name
    // holds `name` ("" for any file). Meant for a child process.
    void KillAfter(std::string name, uint64_t k)
    {
        m_KillName = std::move(name);
        m_KillAfter = k;
        m_Killing = true;
    }

    oxa::File* OpenFile(const oxa::PathObject& path, uint32_t flags) override;

    // Called by the drive's files for each write: how many of `count` bytes
    // may go, and whether the process dies after them. Throws the disk-full
    // error for the failing write.
    uint32_t AdmitWrite(const oxa::PathObject& path, uint64_t written, uint32_t count, bool& killAfter);

private:
    uint32_t m_WritesLeft = 0;
    std::string m_KillName;
    uint64_t m_KillAfter = 0;
    bool m_Killing = false;
};

} // namespace ai_bench
