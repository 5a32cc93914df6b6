#pragma once

#include <base/File.h>

#include <cstdint>

namespace oxa {

// An open file of the operating system. It owns the descriptor and closes it
// when deleted. Reads and writes happen at the file's position; a failed read
// asks the file manager's read-error callbacks, a failed write or seek raises
// the file exception, and a flush reaches the disk.
class NativeFile : public File {
public:
    // `locked` tells that the descriptor holds the file's exclusive lock.
    NativeFile(const char* name, DiskDrive* owner, int descriptor, uint64_t size, uint32_t flags, bool locked = false);
    ~NativeFile() override;

    // Reads up to `count` bytes at `position` as Read does there, but leaves
    // the file's position where it is. The system call takes the position
    // with it, so several threads may read one open file this way at once,
    // each at its own place, with no lock around the call.
    uint32_t ReadAt(void* buffer, uint32_t count, uint64_t position);

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override;
    uint32_t DoWrite(const void* buffer, uint32_t count) override;
    uint64_t DoSeek(uint64_t position) override;
    bool DoFlush() override;

private:
    [[noreturn]] void Fail(int error) const;

    int m_Descriptor;
};

} // namespace oxa
