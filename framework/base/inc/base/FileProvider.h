#pragma once

#include <base/Provider.h>

#include <cstdint>

namespace oxa {

class File;

// The block both file providers move data in.
class FileProviderBlock {
public:
    static constexpr uint32_t kBlockSize = 65536;

protected:
    FileProviderBlock();
    ~FileProviderBlock();
    FileProviderBlock(const FileProviderBlock&) = delete;
    FileProviderBlock& operator=(const FileProviderBlock&) = delete;

    // Deletes the file held, if any, and holds the new one.
    void Replace(File* file);

    File* m_File = nullptr; // owned
    uint8_t* m_Block;       // owned; null when it could not be allocated
    uint32_t m_BlockSize;
};

// Reads a file in 65536-byte windows: each window is read at the stream's
// position; reads of whole blocks skip the window. The provider owns its file and deletes (closes) it. Without a file
// or a block it hands out empty windows.
class InputFileProvider : public Provider, private FileProviderBlock {
public:
    InputFileProvider() = default;
    explicit InputFileProvider(File* file) { Set(file); }
    ~InputFileProvider() override;

    // Opens a virtual path for reading (ReadAccess | OpenExisting); the file
    // manager's failures pass through.
    void Open(const char* path);
    // Takes ownership of the file.
    void Set(File* file);
    uint64_t GetSize() const;

    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override;
    void Return(uint8_t* begin) override;
    using Provider::Return;
    // Reads of whole blocks go from the file straight to the caller, as the
    // windows would have read them: at the position, block after block.
    uint32_t ReadDirect(uint32_t position, uint8_t* destination, uint32_t count) override;
};

// Writes a file sequentially from a 65536-byte window. A write that fails
// raises the file exception from the stream's Write or Flush.
class OutputFileProvider : public Provider, private FileProviderBlock {
public:
    OutputFileProvider() = default;
    explicit OutputFileProvider(File* file) { Set(file); }
    ~OutputFileProvider() override;

    // Opens a virtual path for writing: WriteAccess | CreateAlways, or the
    // flags given.
    void Open(const char* path);
    void Open(const char* path, uint32_t flags);
    void Set(File* file);
    // Makes what the file holds durable on the disk; false when the system
    // could not.
    bool Commit();

    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override;
    void Return(uint8_t* begin, uint8_t* current) override;
    void Return(uint8_t* begin) override;
};

} // namespace oxa
