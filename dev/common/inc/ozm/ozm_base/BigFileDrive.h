#pragma once

#include <ozm_base/FileSystem.h>

#include <base/AllocationOperators.h>
#include <base/CriticalSection.h>
#include <base/DiskDrive.h>
#include <base/File.h>

#include <cstdint>
#include <memory>

namespace oxa {
class NativeFile;
class Serializer;
} // namespace oxa

namespace ozm_base {

// A bundle mounted as a read-only drive. The directory is read once when the
// drive is made, and the bundle file stays open; files opened inside the
// bundle are BigFile windows that read through the drive, so files of one
// drive may be read from several threads. A bundle on disk is read at each
// member's place without moving the bundle file, and needs no lock; any other
// bundle file is read under the drive's lock, which keeps each seek of it
// together with the read that follows.
//
// A bundle that is not one (signature, version), whose directory is cut short
// or whose members lie outside the file raises oxa::Exception and no drive is
// made.
class BigFileDrive : public oxa::DiskDrive {
public:
    // A new drive over the bundle at a virtual path.
    static oxa::DiskDrive* Create(const char* path);

    explicit BigFileDrive(const char* path);
    ~BigFileDrive() override;

    oxa::File* OpenFile(const oxa::PathObject& path, uint32_t flags) override;
    void DeleteFile(const oxa::PathObject&) override {}
    bool FileExists(const oxa::PathObject& path) override;
    bool DirectoryExists(const oxa::PathObject& path) override;
    void GetDirectoryList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out) override;
    void GetFileList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out) override;
    uint32_t CreateDirectory(const oxa::PathObject&) override { return 0; }
    uint32_t DeleteDirectory(const oxa::PathObject&) override { return 0; }

    // Reads `length` bytes of the bundle from `position` on.
    uint32_t Read(void* buffer, uint32_t length, uint64_t position);
    void Serialize(oxa::Serializer& serializer) { m_FileSystem.Serialize(serializer); }
    bool Flush();
    const char* MasterFilename() const;
    bool IsValid() const { return m_File != nullptr; }
    const FileSystem& GetFileSystem() const { return m_FileSystem; }

private:
    oxa::CriticalSection m_Lock;
    FileSystem m_FileSystem;
    std::unique_ptr<oxa::File> m_File;
    oxa::NativeFile* m_NativeFile = nullptr; // m_File, when it is a file on disk
};

// A member of a bundle: a window of the bundle file.
class BigFile : public oxa::File {
public:
    BigFile(const char* name, BigFileDrive* drive, uint64_t offset, uint64_t size, uint32_t flags);

    // The bundle file's name.
    const char* GetNativeFilename() const { return m_Drive->MasterFilename(); }
    uint64_t GetOffset() const { return m_Offset; }

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override;
    uint64_t DoSeek(uint64_t position) override;
    bool DoFlush() override { return m_Drive->Flush(); }

private:
    BigFileDrive* m_Drive; // not held: the drive outlives its files
    uint64_t m_Offset;
};

} // namespace ozm_base
