/*
 * Opens a file, checks its size against the bound, and only then sizes the vector and fills it
 * with a single read.
 */
#include "FileBytes.h"

#include <orvo_tools/Module.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/FileManager.h>

#include <memory>
#include <string>

namespace orvo_tools {

bool ReadWholeFile(const char* path, oxa::Vector<uint8_t>& bytes, const oxa::FileSizeBound& limit)
{
    bytes.clear();
    if (!path)
        return false;
    try {
        const std::unique_ptr<oxa::File> file(
            oxa::FileManager::Instance().OpenFile(path, oxa::File::ReadAccess | oxa::File::OpenExisting));
        const uint64_t size = file ? file->GetFileSize() : 0;
        if (!file || size == 0)
            return false;
        // The inner try keeps an exceeded bound, which is traced with its reason, apart from file
        // manager exceptions, which the outer handler turns into a silent false.
        try {
            oxa::CheckFileSize(path, size, limit);
        } catch (const oxa::Exception& error) {
            const std::string text = std::string("Texture: ") + error.GetReason() + "; it is not read.\n";
            oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(GetOrvoToolsErrorCategory(), text.c_str());
            return false;
        }
        bytes.resize(static_cast<size_t>(size));
        // A short read is a failure: if 60 of 100 bytes arrive, control falls through to the clear
        // below and no half-filled vector gets out.
        if (file->Read(bytes.data(), static_cast<uint32_t>(size)) == size)
            return true;
    } catch (const oxa::Exception&) {
        // Missing or unreadable: no bytes.
    }
    bytes.clear();
    return false;
}

} // namespace orvo_tools
