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
    NativeFile(const char* name, DiskDrive* owner, int descriptor, uint64_t size, uint32_t flags);
    ~NativeFile() override;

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
