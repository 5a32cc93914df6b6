#include <ozm_base/Archive.h>
#include <ozm_base/FileManager.h>

#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/FileManager.h>
#include <base/ContainerAllocator.h>

#include <algorithm>
#include <memory>

namespace ozm_base {

FileManager* FileManager::ms_SingletonInstance = nullptr;

FileManager* FileManager::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateStatic<FileManager>();
}

void FileManager::CopyFile(const char* source, const char* destination)
{
    constexpr uint32_t kChunk = 65536;
    oxa::FileManager& files = oxa::FileManager::Instance();
    std::unique_ptr<oxa::File> input(files.OpenFile(source, oxa::File::ReadAccess | oxa::File::OpenExisting));
    std::unique_ptr<oxa::File> output(files.OpenFile(destination, oxa::File::WriteAccess | oxa::File::CreateAlways));
    oxa::Vector<uint8_t> chunk(kChunk);
    const uint64_t size = input->GetFileSize();
    uint64_t copied = 0;
    while (copied < size) {
        const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(kChunk, size - copied));
        const uint32_t read = input->Read(chunk.data(), wanted);
        if (read == 0)
            throw oxa::Exception("Copy: the source ended before its size.");
        if (output->Write(chunk.data(), read) != read)
            throw oxa::Exception("Copy: the destination did not take every byte.");
        copied += read;
    }
    if (!output->Flush())
        throw oxa::Exception("Copy: the destination could not be flushed.");
}

void Archive::Save(oxa::Serializer& serializer, oxa::ClassDescriptor& descriptor, void* object)
{
    descriptor.SerializeInstance(serializer, object);
}

} // namespace ozm_base
