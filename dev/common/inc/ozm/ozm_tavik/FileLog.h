#pragma once

#include <base/AllocationOperators.h>

namespace tavik {

// A log that appends lines to a file of the virtual file system. It keeps
// no file open: each Add opens the file for appending, writes and closes.
// A log never stops the game: a failing write is ignored.
class FileLogBase {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    explicit FileLogBase(const char* path);
    FileLogBase(const FileLogBase&) = delete;
    FileLogBase& operator=(const FileLogBase&) = delete;
    virtual ~FileLogBase();

    void Add(const char* text);
    const char* GetFileName() const { return m_FileName; }

private:
    char* m_FileName; // general allocator
};

class FileLog : public FileLogBase {
public:
    explicit FileLog(const char* path) : FileLogBase(path) {}
};

} // namespace tavik
