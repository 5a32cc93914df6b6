#pragma once

// A unique folder tree under /tmp for one test, removed with its contents
// when the test ends, reached both by native and by virtual path.

#include <base/FileManager.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/oxa-files-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            throw std::runtime_error("mkdtemp failed");
        m_Native = made;
        m_Virtual = std::string(FileManager::Instance().NativeToVirtual((m_Native + "/").c_str()));
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_Native, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_Native, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Native path of a name inside the folder.
    std::string Native(const std::string& relative = "") const { return m_Native + "/" + relative; }
    // Virtual path of a name inside the folder.
    std::string Virtual(const std::string& relative = "") const { return m_Virtual + relative; }

    void WriteText(const std::string& relative, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(Native(relative)).parent_path());
        std::ofstream(Native(relative), std::ios::binary) << text;
    }
    std::string ReadText(const std::string& relative) const
    {
        std::ifstream in(Native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_Native;
    std::string m_Virtual;
};

} // namespace oxa::test
