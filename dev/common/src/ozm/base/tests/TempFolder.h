#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ozm_test {

// A unique folder under /tmp, removed with everything in it at the end. The
// file manager reaches native folders under the same absolute paths.
class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/ozm_base_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        m_Path = made ? made : "";
        m_Path += '/';
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with "/".
    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& relative) const { return m_Path + relative; }

    void Write(const std::string& relative, const std::string& content) const
    {
        const std::filesystem::path path(m_Path + relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

private:
    std::string m_Path;
};

inline std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace ozm_test
