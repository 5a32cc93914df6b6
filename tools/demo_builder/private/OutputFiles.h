#pragma once

// The builder's file work: whole files read and written, and the output
// folder made aside and put in place only once it is complete, so that a
// failed build never leaves half-written data where the game looks.

#include <filesystem>
#include <string>

namespace demo {

std::string ReadFile(const std::filesystem::path& path);
// Writes the bytes, making the folders on the way.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

class StagedFolder {
public:
    // The staging folder beside `target`, emptied.
    explicit StagedFolder(std::filesystem::path target);
    // Removes the staging folder unless it was committed.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Staging; }
    // Replaces `target` by the staging folder.
    void Commit();

private:
    std::filesystem::path m_Target;
    std::filesystem::path m_Staging;
    bool m_Committed = false;
};

} // namespace demo
