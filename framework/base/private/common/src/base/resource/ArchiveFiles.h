#pragma once

// File access of the file archives: reads by virtual path, and writes that
// replace a file only once the new content is complete.

#include <base/ContainerAllocator.h>
#include <base/FileStream.h>

#include <memory>

namespace oxa::archivefiles {

// An existing file opened for reading; the file manager's exceptions when it
// cannot be opened.
class InputFile {
public:
    explicit InputFile(const char* path) : m_Stream(path) {}
    InputStream& Stream() { return m_Stream; }

private:
    InputFileStream m_Stream;
};

// A file written through a temporary file in the same folder (the path with
// ".tmp" appended), renamed over the target by Commit; without Commit the
// target is left as it was and the temporary file is removed. Missing folders
// on the way are created by the drive.
class ReplacingFile {
public:
    explicit ReplacingFile(const char* path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    OutputStream& Stream() { return *m_Stream; }
    // Throws when the file cannot be completed; the target is then unchanged.
    void Commit();

private:
    BasicString m_Path;
    BasicString m_Temporary;
    std::unique_ptr<OutputFileStream> m_Stream;
    bool m_Committed = false;
};

} // namespace oxa::archivefiles
