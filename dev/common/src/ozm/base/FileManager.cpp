#include <ozm_base/Archive.h>
#include <ozm_base/FileManager.h>

#include "FileCopy.h"

#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/FileManager.h>
#include <base/ReplacingFile.h>
#include <base/Stream.h>

#include <memory>

namespace ozm_base {

FileManager* FileManager::ms_SingletonInstance = nullptr;

FileManager* FileManager::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateStatic<FileManager>();
}

void FileManager::CopyFile(const char* source, const char* destination)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    std::unique_ptr<oxa::File> input(files.OpenFile(source, oxa::File::ReadAccess | oxa::File::OpenExisting));
    // The copy goes to a temporary file renamed over the destination when it
    // is complete: a copy that fails leaves the destination as it was.
    oxa::ReplacingFile output(destination);
    oxa::OutputStream& stream = output.Stream();
    CopyFileBytes(*input, input->GetFileSize(), [&](const uint8_t* data, uint32_t count) {
        if (stream.Write(data, count) != count)
            throw oxa::Exception("Copy: the destination did not take every byte.");
    });
    output.Commit();
}

void Archive::Save(oxa::Serializer& serializer, oxa::ClassDescriptor& descriptor, void* object)
{
    descriptor.SerializeInstance(serializer, object);
}

} // namespace ozm_base
