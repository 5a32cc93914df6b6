#pragma once

#include <base/AllocationOperators.h>
#include <base/Interface.h>

#include <cstdint>

namespace oxa {

class DiskDrive;

// An open stream of bytes with a position, created by a drive. The caller that
// opened it owns it and deletes it, which closes the storage. Reads, writes,
// seeks and flushes go through the public operations, which keep the position
// and call the drive's implementation.
class File : public Interface {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static constexpr uint32_t kNameSize = 256;

    // The open flags; values are binding (callers pass them as numbers).
    enum OpenFlags : uint32_t {
        ReadAccess = 0x1,
        WriteAccess = 0x2,
        CreateNew = 0x10,
        CreateAlways = 0x20,
        OpenExisting = 0x40,
        OpenAlways = 0x80,
        TruncateExisting = 0x100,
        // Writing: open or create, and start at the end of the file.
        Append = 0x200,
        // With either access: the open also takes the file's exclusive lock,
        // which every process sharing the file sees (in whatever sandbox it
        // runs) and which goes with the open file, however its holder ends.
        // Found held by another open, the open fails with the lock exception;
        // a drive or file system without such locks opens the file without it
        // (IsLockHeld tells).
        ExclusiveLock = 0x400
    };

    // 1 seeks to the size minus the offset, 2 moves from the current position
    // (modulo 2^64, so a wrapped offset moves back), anything else from the start.
    enum SeekMode : uint32_t { SeekFromStart = 0, SeekFromEnd = 1, SeekFromCurrent = 2 };

    File(const char* name, DiskDrive* owner, uint64_t size, uint32_t flags, bool seekSupported, bool writeSupported);
    ~File() override = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    uint32_t Read(void* buffer, uint32_t count);
    // A file without write support raises "Access denied" (read only).
    uint32_t Write(const void* buffer, uint32_t count);
    // Moves only when the target differs from the current position.
    uint64_t Seek(SeekMode mode, uint64_t offset);
    bool Flush() { return DoFlush(); }

    const char* GetFileName() const { return m_Name; }
    // The size when the file was opened; writes do not change it.
    uint64_t GetFileSize() const { return m_Size; }
    uint64_t GetFilePosition() const { return m_Position; }
    uint32_t GetOpenFlags() const { return m_OpenFlags; }
    DiskDrive& GetOwner() const { return *m_Owner; }
    bool IsSeekSupported() const { return m_SeekSupported; }
    bool IsWriteSupported() const { return m_WriteSupported; }
    // True when the open took the lock ExclusiveLock asks for.
    bool IsLockHeld() const { return m_LockHeld; }

protected:
    void SetLockHeld() { m_LockHeld = true; }

    // The part of `count` bytes that lies between the position and the end
    // of the file (0 at or past the end): what a read of a fixed-size file
    // can deliver.
    uint32_t CountBeforeEnd(uint32_t count) const
    {
        const uint64_t left = m_Position < m_Size ? m_Size - m_Position : 0;
        return count < left ? count : static_cast<uint32_t>(left);
    }

    virtual uint32_t DoRead(void* buffer, uint32_t count);
    virtual uint32_t DoWrite(const void* buffer, uint32_t count);
    virtual uint64_t DoSeek(uint64_t position);
    virtual bool DoFlush();

private:
    DiskDrive* m_Owner; // not held: the drive outlives its files
    bool m_SeekSupported;
    bool m_WriteSupported;
    bool m_LockHeld = false;
    uint64_t m_Size;
    uint64_t m_Position = 0;
    char m_Name[kNameSize];
    uint32_t m_OpenFlags;
};

} // namespace oxa
