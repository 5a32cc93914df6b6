#include "OutputFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace demo {

std::string ReadFile(const std::filesystem::path& path)
{
    // A FIFO or a device would hold the build until a peer comes.
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
        throw std::runtime_error(path.string() + ": is not a regular file");
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw std::runtime_error(path.string() + ": cannot be read");
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    if (!stream)
        throw std::runtime_error(path.string() + ": cannot be written");
}

StagedFolder::StagedFolder(std::filesystem::path target)
    : m_Target(std::move(target)), m_Staging(m_Target.string() + ".partial")
{
    std::filesystem::remove_all(m_Staging);
    std::filesystem::create_directories(m_Staging);
}

StagedFolder::~StagedFolder()
{
    if (m_Committed)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Staging, ignored);
}

void StagedFolder::Commit()
{
    // The old data steps aside first, so that at every moment the target
    // is either the old whole data or the new whole data.
    const std::filesystem::path old = m_Target.string() + ".old";
    std::filesystem::remove_all(old);
    if (std::filesystem::exists(m_Target))
        std::filesystem::rename(m_Target, old);
    std::filesystem::rename(m_Staging, m_Target);
    std::filesystem::remove_all(old);
    m_Committed = true;
}

} // namespace demo
