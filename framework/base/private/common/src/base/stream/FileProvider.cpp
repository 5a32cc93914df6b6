#include <base/FileProvider.h>
#include <base/FileStream.h>

#include <base/File.h>
#include <base/FileManager.h>
#include <base/Mem.h>

namespace oxa {

FileProviderBlock::FileProviderBlock()
{
    Allocator* allocator = Mem::GetGeneralAlloc();
    m_Block = allocator ? static_cast<uint8_t*>(allocator->Malloc(kBlockSize)) : nullptr;
    m_BlockSize = m_Block ? kBlockSize : 0;
}

FileProviderBlock::~FileProviderBlock()
{
    delete m_File;
    if (m_Block) {
        if (Allocator* owner = Allocator::GetOwner(m_Block))
            owner->Free(m_Block);
        else if (Allocator* general = Mem::GetGeneralAlloc())
            general->Free(m_Block);
    }
}

void FileProviderBlock::Replace(File* file)
{
    if (file != m_File)
        delete m_File;
    m_File = file;
}

InputFileProvider::~InputFileProvider() = default;

void InputFileProvider::Open(const char* path)
{
    Set(FileManager::Instance().OpenFile(path, File::ReadAccess | File::OpenExisting));
}

void InputFileProvider::Set(File* file)
{
    Replace(file);
    SetReady(m_File != nullptr);
    // Without a block there are no windows, and no direct reads either.
    SetDirectReadSize(m_File && m_Block ? m_BlockSize : 0);
}

uint64_t InputFileProvider::GetSize() const { return m_File ? m_File->GetFileSize() : 0; }

void InputFileProvider::Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    begin = current = end = m_Block;
    if (!m_File || !m_Block)
        return;
    // Sequential windows find the file already there; the seek then costs nothing.
    m_File->Seek(File::SeekFromStart, position);
    end = m_Block + m_File->Read(m_Block, m_BlockSize);
}

void InputFileProvider::Return(uint8_t*) {}

uint32_t InputFileProvider::ReadDirect(uint32_t position, uint8_t* destination, uint32_t count)
{
    if (!m_File || !m_Block)
        return 0;
    m_File->Seek(File::SeekFromStart, position);
    return m_File->Read(destination, count);
}

OutputFileProvider::~OutputFileProvider() = default;

void OutputFileProvider::Open(const char* path) { Open(path, File::WriteAccess | File::CreateAlways); }

void OutputFileProvider::Open(const char* path, uint32_t flags)
{
    Set(FileManager::Instance().OpenFile(path, flags));
}

void OutputFileProvider::Set(File* file)
{
    Replace(file);
    SetReady(m_File != nullptr);
}

bool OutputFileProvider::Commit() { return m_File && m_File->Flush(); }

void OutputFileProvider::Request(uint32_t, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    // Writes are sequential: the position is not used. Without a file there
    // is no window, so nothing is taken in that could not be written.
    begin = current = m_File ? m_Block : nullptr;
    end = m_File && m_Block ? m_Block + m_BlockSize : begin;
}

void OutputFileProvider::Return(uint8_t* begin, uint8_t* current)
{
    if (m_File && begin && current > begin)
        m_File->Write(begin, static_cast<uint32_t>(current - begin));
}

void OutputFileProvider::Return(uint8_t* begin) { Return(begin, begin + m_BlockSize); }

OutputFileStream::~OutputFileStream()
{
    // A destructor must not throw: a failed write here is lost, which is why
    // callers that care flush first.
    try {
        Flush();
    } catch (...) {
    }
}

} // namespace oxa
