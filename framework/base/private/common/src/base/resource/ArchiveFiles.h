#pragma once

// File access of the file archives: whole-file reads by path, and writes that
// replace a file only once the new content is complete.

#include <base/ContainerAllocator.h>
#include <base/StreamMemory.h>

#include <memory>

namespace oxa::archivefiles {

// An existing file opened for reading. Throws when it cannot be read.
class InputFile {
public:
    explicit InputFile(const char* path);
    InputStream& Stream() { return *m_Stream; }

private:
    Vector<unsigned char> m_Bytes;
    std::unique_ptr<InputMemoryStream> m_Stream;
};

// A file written through a temporary file in the same folder, renamed over
// the target by Commit; without Commit the target is left as it was and the
// temporary file is removed. Missing folders on the way are created.
class ReplacingFile {
public:
    explicit ReplacingFile(const char* path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    OutputStream& Stream() { return m_Stream; }
    // Throws when the file cannot be written; the target is then unchanged.
    void Commit();

private:
    BasicString m_Path;
    OutputMemoryStream m_Stream;
    bool m_Committed = false;
};

} // namespace oxa::archivefiles
