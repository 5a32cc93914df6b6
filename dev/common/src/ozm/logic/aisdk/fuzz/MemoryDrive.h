#pragma once

// An in-memory drive for the fuzzers: every path opens a read-only file over
// the same bytes, which the fuzzer replaces before each input.

#include <test_support/DebuggerCapture.h>

#include <base/DiskDrive.h>
#include <base/File.h>
#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ai_fuzz {

// A read-only file over the drive's bytes.
class MemoryFile : public oxa::File {
public:
    MemoryFile(const char* name, oxa::DiskDrive* drive, const std::string& bytes, uint32_t flags)
        : oxa::File(name, drive, bytes.size(), flags, true, false), m_Bytes(bytes)
    {
    }

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override
    {
        const uint32_t length = CountBeforeEnd(count);
        if (length)
            std::memcpy(buffer, m_Bytes.data() + GetFilePosition(), length);
        return length;
    }
    uint64_t DoSeek(uint64_t position) override { return std::min<uint64_t>(position, m_Bytes.size()); }

private:
    const std::string& m_Bytes;
};

// A drive holding one file, named `name`, whatever path is asked.
class MemoryDrive : public oxa::DiskDrive {
public:
    explicit MemoryDrive(const char* name) : m_Name(name) {}

    std::string m_Bytes;

    oxa::File* OpenFile(const oxa::PathObject&, uint32_t flags) override
    {
        return new MemoryFile(m_Name, this, m_Bytes, flags);
    }
    void DeleteFile(const oxa::PathObject&) override {}
    bool FileExists(const oxa::PathObject&) override { return true; }
    bool DirectoryExists(const oxa::PathObject&) override { return true; }
    void GetDirectoryList(const oxa::PathObject&, oxa::List<oxa::PathObject>&) override {}
    uint32_t CreateDirectory(const oxa::PathObject&) override { return 0; }
    uint32_t DeleteDirectory(const oxa::PathObject&) override { return 0; }

private:
    const char* m_Name;
};

// Mounts a fuzzer's drive for the whole run, or stops the run: unmounted,
// the fuzzer's paths would reach whatever else serves them (a native
// folder of the same name among them) instead of its inputs.
inline void MountForTheRun(const char* name, const oxa::RefPtr<oxa::DiskDrive>& drive)
{
    const oxa::FileManager::MountResultCodes result = oxa::FileManager::Instance().Mount(name, drive);
    if (result == oxa::FileManager::MountOk)
        return;
    std::fprintf(stderr, "fuzz: the memory drive could not be mounted at %s (code %d)\n", name,
                 static_cast<int>(result));
    std::abort();
}

// A memory drive mounted at "/fuzz/" for the whole run, with the
// diagnostics of each input captured.
class FuzzDrive {
public:
    explicit FuzzDrive(const char* name) : m_Drive(new MemoryDrive(name)) { MountForTheRun("/fuzz/", m_Drive); }

    // The next input: its bytes become the file, its diagnostics start anew.
    void SetBytes(const uint8_t* data, size_t size)
    {
        m_Capture.Clear();
        static_cast<MemoryDrive*>(m_Drive.Get())->m_Bytes.assign(reinterpret_cast<const char*>(data), size);
    }

private:
    oxa::test::DebuggerCapture m_Capture;
    oxa::RefPtr<oxa::DiskDrive> m_Drive;
};

} // namespace ai_fuzz
