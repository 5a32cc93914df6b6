/*
 * Reads a whole virtual file into a string, block by block, once its size has passed the caller's
 * limit.
 */
#include "core/TextFile.h"

#include <base/File.h>
#include <base/FileManager.h>

#include <memory>

namespace tavik {

bool ReadText(const char* path, std::string& text, const oxa::FileSizeBound& limit)
{
    oxa::FileManager* files = oxa::FileManager::GetSingletonInstance();
    oxa::File* opened = nullptr;
    if (!files || !files->OpenExistingFile(path, oxa::File::ReadAccess, opened))
        return false;
    // Owns the file from here on, so it is released even when the size check throws.
    std::unique_ptr<oxa::File> file(opened);
    if (!file)
        return false;
    oxa::CheckFileSize(path, file->GetFileSize(), limit);
    char buffer[4096];
    for (;;) {
        const uint32_t read = file->Read(buffer, sizeof buffer);
        if (read == 0)
            break;
        // Appends: text the caller already had stays in front.
        text.append(buffer, read);
    }
    return true;
}

} // namespace tavik
