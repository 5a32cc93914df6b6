#pragma once

#include <base/FileProvider.h>
#include <base/Stream.h>

#include <cstdint>

namespace oxa {

// Reads a file through the file manager in 65536-byte windows. A stream made
// on a path throws the file manager's exception when the file cannot be
// opened; one made without a file is not open and reads nothing.
class InputFileStream : public InputStream {
public:
    InputFileStream() : InputStream(&m_Provider) {}
    explicit InputFileStream(const char* path) : InputStream(&m_Provider) { m_Provider.Open(path); }
    explicit InputFileStream(File* file) : InputStream(&m_Provider), m_Provider(file) {}

    void Open(const char* path)
    {
        Restart();
        m_Provider.Open(path);
    }
    uint64_t GetSize() const { return m_Provider.GetSize(); }

private:
    InputFileProvider m_Provider;
};

// Writes a file through the file manager, sequentially. Written bytes reach
// the file when a window is full and on Flush; Flush before destruction to
// learn of a failed write, because the destructor, which flushes too, cannot
// report one. Commit makes the file durable on the disk.
class OutputFileStream : public OutputStream {
public:
    OutputFileStream() : OutputStream(&m_Provider) {}
    explicit OutputFileStream(const char* path) : OutputStream(&m_Provider) { m_Provider.Open(path); }
    OutputFileStream(const char* path, uint32_t flags) : OutputStream(&m_Provider) { m_Provider.Open(path, flags); }
    explicit OutputFileStream(File* file) : OutputStream(&m_Provider), m_Provider(file) {}
    ~OutputFileStream() override;

    void Open(const char* path)
    {
        Flush();
        Restart();
        m_Provider.Open(path);
    }
    // Flushes, then asks the file to reach the disk; false when it could not.
    bool Commit()
    {
        Flush();
        return m_Provider.Commit();
    }

private:
    OutputFileProvider m_Provider;
};

} // namespace oxa
