#pragma once

#include <ozm_base/FileSystem.h>

#include <base/AllocationOperators.h>
#include <base/DiskDrive.h>
#include <base/File.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace ozm_base {

// A read-only drive over a bundle that lies in memory: a caller's buffer, or
// a bundle file read whole when the drive is made. Its files copy straight
// from the buffer and may be read from several threads without a lock.
//
// Every member is checked against the buffer when the drive is made; a
// buffer that does not hold a bundle, or whose members lie
// outside it, raises oxa::Exception.
class RamDrive : public oxa::DiskDrive {
public:
    // The buffer and its length. The drive's own buffer (read from a file)
    // is freed with the holder; a caller's buffer never is.
    class RamData : public oxa::RefCounted {
    public:
        OXA_GENERAL_ALLOCATION_OPERATORS

        RamData(const uint8_t* buffer, uint32_t length, bool owned)
            : m_Buffer(buffer), m_Length(length), m_Owned(owned)
        {
        }
        ~RamData() override;
        RamData(const RamData&) = delete;
        RamData& operator=(const RamData&) = delete;

        const uint8_t* GetBuffer() const { return m_Buffer; }
        uint32_t GetLength() const { return m_Length; }

    private:
        const uint8_t* m_Buffer;
        uint32_t m_Length;
        bool m_Owned;
    };

    // A drive over the caller's buffer, which must outlive the drive and its
    // files.
    static RamDrive* CreateFromBuffer(const void* buffer, uint32_t length);
    // Reads the bundle at a virtual path whole into memory.
    static RamDrive* CreateFromBigFile(const char* path);

    RamDrive(const void* buffer, uint32_t length);
    // Reads the whole file (which stays the caller's to delete).
    explicit RamDrive(oxa::File& file);
    ~RamDrive() override = default;

    oxa::File* OpenFile(const oxa::PathObject& path, uint32_t flags) override;
    void DeleteFile(const oxa::PathObject&) override {}
    bool FileExists(const oxa::PathObject& path) override;
    bool DirectoryExists(const oxa::PathObject& path) override;
    void GetDirectoryList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out) override;
    void GetFileList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out) override;
    uint32_t CreateDirectory(const oxa::PathObject&) override { return 0; }
    uint32_t DeleteDirectory(const oxa::PathObject&) override { return 0; }

    const FileSystem& GetFileSystem() const { return m_FileSystem; }
    const RamData& GetData() const { return *m_Data; }

private:
    void SerializeFromMemory(const uint8_t* buffer, uint32_t length);

    oxa::RefPtr<RamData> m_Data;
    FileSystem m_FileSystem;
};

// A member of an in-memory bundle.
class RamFile : public oxa::File {
public:
    RamFile(const char* name, RamDrive* drive, uint64_t size, const uint8_t* data, uint32_t flags);

    // The member's own name.
    const char* GetNativeFilename() const { return GetFileName(); }

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override;
    uint64_t DoSeek(uint64_t position) override;
    bool DoFlush() override { return true; }

private:
    const uint8_t* m_Data;
};

} // namespace ozm_base
