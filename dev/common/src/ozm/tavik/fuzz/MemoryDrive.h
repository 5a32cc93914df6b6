#pragma once

// Inputs that must be files, kept in memory: a bundle made of named files
// and an in-memory drive mounted over it for a scope, so that nothing a
// fuzzer reads reaches the disk.

#include "FuzzSetup.h"

#include <ozm_base/FileSystem.h>
#include <ozm_base/RamDrive.h>

#include <base/BinaryWriter.h>
#include <base/FileManager.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
#include <base/RefPtr.h>

#include <test_support/MemoryStreamBytes.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tavik_fuzz {

using Files = std::map<std::string, std::vector<uint8_t>>;

// The bytes of a bundle holding the files; names the directory refuses are
// left out. Two names of one member (a later one replaces the earlier) give
// it the bytes of the later.
inline std::vector<uint8_t> Bundle(const Files& files)
{
    ozm_base::FileSystem fileSystem;
    for (const auto& file : files) {
        Refusable([&] { fileSystem.GetRoot().AddFile(file.first.c_str(), static_cast<uint32_t>(file.second.size())); });
    }
    std::vector<const std::vector<uint8_t>*> data;
    std::set<const ozm_base::FileSystem::FatFile*> placed;
    uint32_t offset = fileSystem.GetDataOffset();
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        ozm_base::FileSystem::FatFile* member = fileSystem.GetRoot().FindFile(file->first.c_str());
        if (!member || member->Size() != file->second.size() || !placed.insert(member).second)
            continue;
        member->Offset(offset);
        offset += static_cast<uint32_t>(file->second.size());
        data.push_back(&file->second);
    }
    std::vector<uint8_t> out =
        oxa::test::MemoryStreamBytes<std::vector<uint8_t>>([&](oxa::OutputMemoryStream& stream) {
            oxa::BinaryWriter writer(&stream, nullptr);
            fileSystem.Serialize(writer);
        });
    for (const std::vector<uint8_t>* bytes : data)
        out.insert(out.end(), bytes->begin(), bytes->end());
    return out;
}

// Mounts an in-memory drive over the bytes of a bundle at `mountPoint`
// (such as "/fuzzmem/") for its lifetime; the bytes must outlive it.
class MountedDrive {
public:
    MountedDrive(const char* mountPoint, const std::vector<uint8_t>& bundle) : m_MountPoint(mountPoint)
    {
        oxa::RefPtr<oxa::DiskDrive> drive(
            ozm_base::RamDrive::CreateFromBuffer(bundle.data(), static_cast<uint32_t>(bundle.size())));
        oxa::FileManager::Instance().Mount(m_MountPoint.c_str(), drive);
    }
    ~MountedDrive() { oxa::FileManager::Instance().Unmount(m_MountPoint.c_str()); }
    MountedDrive(const MountedDrive&) = delete;
    MountedDrive& operator=(const MountedDrive&) = delete;

private:
    std::string m_MountPoint;
};

// The resource a context's listing entry "resource(<type>, <name>, path)"
// makes when `path` is a file of these bytes, the one member of an in-memory
// drive at `mountPoint`; null when it is refused.
inline tavik::Resource* CreateFromListedFile(const char* mountPoint, const char* type, const char* name,
                                             const char* fileName, const uint8_t* data, size_t size)
{
    Files files;
    files[fileName] = std::vector<uint8_t>(data, data + size);
    const std::vector<uint8_t> bundle = Bundle(files);
    const MountedDrive mounted(mountPoint, bundle);
    const std::string listing =
        std::string("resource(") + type + ", " + name + ", \"" + mountPoint + fileName + "\")\n";
    std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(listing.data(), listing.size(), "list.dsc"));
    oxa::ParsedNode* entry = file ? file->GetChild(0) : nullptr;
    tavik::Resource* made = nullptr;
    if (entry && entry->GetType() == oxa::ParsedNode::kEntry)
        Refusable([&] { made = tavik::ResourceLoader::Instance().CreateResource(static_cast<oxa::ParsedEntry*>(entry)); });
    tavik::ResourceLoader::ReleaseCachedFiles();
    return made;
}

} // namespace tavik_fuzz
