#pragma once

#include <base/ProviderMemory.h>
#include <base/Stream.h>

#include <cstdint>

namespace oxa {

// Reads a caller's memory block; past its end reads return fewer bytes.
class InputMemoryStream : public InputStream {
public:
    InputMemoryStream(const void* data, uint32_t size) : InputStream(&m_Provider), m_Provider(data, size) {}

    uint64_t GetSize() const { return m_Provider.GetSize(); }

private:
    InputMemoryProvider m_Provider;
};

// Writes into a growing block of its own. Flush before GetBuffer: only
// handed-back bytes are in the block. Destruction does not flush.
class OutputMemoryStream : public OutputStream {
public:
    OutputMemoryStream() : OutputStream(&m_Provider) { m_Provider.EnableDirectWindows(); }

    uint8_t* GetBuffer(uint32_t& size) const { return m_Provider.GetBuffer(size, GetWindow(), GetWindowUsed()); }

private:
    OutputMemoryProvider m_Provider;
};

} // namespace oxa
