#pragma once

#include <base/File.h>

#include <cstdint>

namespace oxa {

class DiskDrive_BigFile;

// One archived file: a read-only window of the bigfile's data file, which
// the drive owns and reads for it.
class File_BigFile : public File {
public:
    // `start` is the window's first byte in the data file (the data base plus
    // the entry's offset).
    File_BigFile(const char* name, DiskDrive_BigFile* drive, uint64_t size, uint32_t flags, uint64_t start);
    ~File_BigFile() override;

    uint64_t GetStart() const { return m_Start; }

protected:
    // At most what is left before the end of the window: a read at the end
    // answers 0 bytes.
    uint32_t DoRead(void* buffer, uint32_t count) override;
    // Stops at the size.
    uint64_t DoSeek(uint64_t position) override;
    bool DoFlush() override;

private:
    DiskDrive_BigFile* m_Drive; // not held: the drive outlives its files
    uint64_t m_Start;
};

} // namespace oxa
