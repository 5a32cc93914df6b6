/*
 * Makes a randomly named folder for a test, reads and writes files in it by native path, and
 * deletes the tree at the end. The constructor sets both path prefixes once, each with its closing
 * slash, so the other methods only append a relative name.
 */
#include <test_support/TempFolder.h>

#include <base/FileManager.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace oxa::test {

namespace fs = std::filesystem;

TempFolder::TempFolder(const char* tag)
{
    // create_directory reports whether it made the folder, so a name that
    // another process took in the meantime is simply passed over.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / (std::string(tag) + "-" + std::to_string(random() % 1000000000000ULL));
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            fs::permissions(candidate, fs::perms::owner_all, error);
            m_Native = candidate.string() + "/";
            m_Virtual = std::string(FileManager::Instance().NativeToVirtual(m_Native.c_str()));
            return;
        }
    }
    // Errors in creating the folder count as failed attempts too, so an unwritable base folder
    // ends here after 100 tries.
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

TempFolder::~TempFolder()
{
    // Tests take rights away to provoke failures: give them back first so
    // that everything inside can go.
    std::error_code ignored;
    fs::permissions(m_Native, fs::perms::owner_all, ignored);
    // The walk reaches a folder before its contents and opens it only on the next increment, so
    // rights given back in the loop body come in time for the descent.
    for (auto it = fs::recursive_directory_iterator(m_Native, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Setting permissions follows symbolic links, so links are left out: otherwise a folder
        // outside this one could be changed.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_Native, ignored);
}

void TempFolder::WriteText(const std::string& relative, const std::string& text) const
{
    const fs::path path(Native(relative));
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // method returns.
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempFolder::ReadText(const std::string& relative) const { return ReadNativeFile(Native(relative)); }

std::string ReadNativeFile(const std::string& nativePath)
{
    std::ifstream in(nativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace oxa::test
