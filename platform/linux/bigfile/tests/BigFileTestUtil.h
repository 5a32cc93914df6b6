/*
 * Helpers for tests that work on mounted drives: made-up file contents, unused mount names, a
 * mount tied to a scope, and whole-file reads. A test joins them by mounting under a UniqueName
 * and reading Name() + file through ReadAll.
 */
#pragma once

#include "BundleTestUtil.h"
#include <test_support/TempFolder.h>

#include <bigfile/BigFileWriter.h>
#include <bigfile/DiskDrive_BigFile.h>

#include <ozm_base/BigFileBuilder.h>
#include <ozm_base/BigFileDrive.h>

#include <base/File.h>
#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace bigfile_test {

using ozm_test::Files;
using oxa::test::TempFolder;

// Seeds 7 and 8 start at 215 and 136 and stay the same distance apart, so the two texts differ at
// every position. The i >> 8 term shifts each block of 256 bytes by one against the block before.
inline std::string Pattern(size_t size, uint32_t seed)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>((seed * 2654435761u + i * 131 + (i >> 8)) & 0xFF);
    return text;
}

// A mount point name no other test uses.
inline std::string UniqueName(const char* tag)
{
    // The process id keeps parallel test programs apart, the counter the calls within one.
    static std::atomic<int> counter{0};
    return "/" + std::string(tag) + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "/";
}

// A mount removed at the end of the scope.
class ScopedMount {
public:
    ScopedMount(const std::string& name, oxa::DiskDrive* drive) : m_Name(name)
    {
        // A failed mount marks the test as failed but does not end it; the destructor still
        // unmounts the name.
        EXPECT_EQ(oxa::FileManager::MountOk, Files().Mount(name.c_str(), oxa::RefPtr<oxa::DiskDrive>(drive)));
    }
    ScopedMount(const std::string& name, const std::string& target) : m_Name(name)
    {
        EXPECT_EQ(oxa::FileManager::MountOk, Files().Mount(name.c_str(), target.c_str()));
    }
    ~ScopedMount() { Files().Unmount(m_Name.c_str()); }
    // A copy would unmount the same name a second time.
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;

    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
};

// Reads from the file's current position, so a file just opened is expected.
inline std::string ReadAll(oxa::File& file)
{
    std::string data(static_cast<size_t>(file.GetFileSize()), '\0');
    EXPECT_EQ(data.size(), file.Read(data.data(), static_cast<uint32_t>(data.size())));
    return data;
}

inline std::string ReadAll(const std::string& path)
{
    std::unique_ptr<oxa::File> file(Files().OpenFile(path.c_str(), oxa::File::ReadAccess | oxa::File::OpenExisting));
    return ReadAll(*file);
}

// The map hands its entries over sorted by name, whatever order the test lists them in.
inline oxa::BigFileWriter WriterOf(const std::map<std::string, std::string>& files)
{
    oxa::BigFileWriter writer;
    for (const auto& [name, content] : files)
        writer.Add(name, content);
    return writer;
}

} // namespace bigfile_test
