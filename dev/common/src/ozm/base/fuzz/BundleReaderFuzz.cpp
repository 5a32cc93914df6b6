// Feeds arbitrary bytes to the bundle readers, from memory and from disk, and
// walks whatever directory they accept: every member is opened and read
// whole, and the listings are taken. A reader may refuse the input with
// oxa::Exception; anything else (a crash, a read outside the data) is a bug.
//
// Build and run (clang with libFuzzer), from the top of the tree:
//   CC=clang CXX=clang++ tools/build build-fuzz -DOXA_FUZZ=ON -DOXA_BUILD_TESTS=OFF -DOXA_BUILD_BENCHMARKS=OFF
//   mkdir -p corpus && build-fuzz/dev/common/src/ozm/base/fuzz_ozm_base_BundleReaderFuzz -max_total_time=300 corpus
// A corpus seeded with a small real bundle (one written by the builder)
// reaches the member reads sooner.

#include <ozm_base/BigFileDrive.h>
#include <ozm_base/FileSystem.h>
#include <ozm_base/RamDrive.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/PathObject.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace {

void Walk(oxa::DiskDrive& drive, const ozm_base::FileSystem& fileSystem)
{
    oxa::Vector<const ozm_base::FileSystem::FatFile*> files;
    fileSystem.GetRoot().CollectFiles(files);
    uint8_t buffer[4096];
    for (const ozm_base::FileSystem::FatFile* entry : files) {
        oxa::BasicString path;
        entry->FullPathName(path);
        oxa::PathObject object;
        object.SetLocalPath(path.c_str() + 1); // without the leading "/"
        object.SetVirtualPath(path.c_str());
        if (!drive.FileExists(object))
            continue;
        std::unique_ptr<oxa::File> file(drive.OpenFile(object, oxa::File::ReadAccess));
        while (file->Read(buffer, sizeof(buffer)) != 0) {
        }
        oxa::List<oxa::PathObject> listed;
        object.SetLocalPath("*.*");
        drive.GetFileList(object, listed);
        drive.GetDirectoryList(object, listed);
    }
}

// The bundle file of the disk reader: made under the temporary folder
// (TMPDIR) and unlinked at once, so that no exit of the run, a crash
// included, leaves it behind. The reader opens it again through the
// descriptor's /proc/self/fd entry, which names the open file itself.
class DiskBundle {
public:
    DiskBundle()
    {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/ozm_bundle_fuzz_XXXXXX";
        m_Descriptor = mkstemp(pattern.data());
        if (m_Descriptor < 0) {
            std::perror("BundleReaderFuzz: no temporary bundle file");
            std::abort();
        }
        unlink(pattern.c_str());
        m_Path = "/proc/self/fd/" + std::to_string(m_Descriptor);
    }
    ~DiskBundle() { close(m_Descriptor); }
    DiskBundle(const DiskBundle&) = delete;
    DiskBundle& operator=(const DiskBundle&) = delete;

    // Replaces the file's bytes with the input's.
    bool Write(const uint8_t* data, size_t size) const
    {
        if (ftruncate(m_Descriptor, 0) != 0)
            return false;
        for (size_t done = 0; done < size;) {
            const ssize_t written = pwrite(m_Descriptor, data + done, size - done, static_cast<off_t>(done));
            if (written <= 0)
                return false;
            done += static_cast<size_t>(written);
        }
        return true;
    }
    const std::string& Path() const { return m_Path; }

private:
    int m_Descriptor = -1;
    std::string m_Path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    try {
        oxa::RefPtr<ozm_base::RamDrive> drive(ozm_base::RamDrive::CreateFromBuffer(data, static_cast<uint32_t>(size)));
        Walk(*drive, drive->GetFileSystem());
    } catch (const oxa::Exception&) {
    }

    static const DiskBundle disk;
    if (disk.Write(data, size)) {
        try {
            oxa::RefPtr<oxa::DiskDrive> drive(ozm_base::BigFileDrive::Create(disk.Path().c_str()));
            auto& bundle = static_cast<ozm_base::BigFileDrive&>(*drive);
            Walk(bundle, bundle.GetFileSystem());
        } catch (const oxa::Exception&) {
        }
    }
    return 0;
}
