#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>

namespace oxa {

// A text sink with one operation. Devices count their own references: the
// count is 1 after construction, and a device built to delete itself does so
// when the reference it was built with is released. A device built with false
// is never deleted by Release (devices embedded in other objects).
//
// Devices, subclasses included, live on the native heap so that reporting
// never depends on the paged allocators.
class TextOutputDevice {
    OXA_NATIVE_ALLOCATION_OPERATORS

public:
    explicit TextOutputDevice(bool deleteOnRelease) : m_DeleteOnRelease(deleteOnRelease) {}
    virtual ~TextOutputDevice() = default;

    TextOutputDevice(const TextOutputDevice&) = delete;
    TextOutputDevice& operator=(const TextOutputDevice&) = delete;

    // Writes a terminated text as it is: no decoration, no line end added.
    virtual void Write(const char* text) = 0;

    void Reserve() { ++m_RefCount; }
    void Release()
    {
        if (m_RefCount-- == 1 && m_DeleteOnRelease)
            delete this;
    }

    int32_t GetRefCount() const { return m_RefCount; }

private:
    int32_t m_RefCount = 1;
    bool m_DeleteOnRelease;
};

// Swallows every text.
class TextOutputDeviceNull : public TextOutputDevice {
public:
    explicit TextOutputDeviceNull(bool deleteOnRelease) : TextOutputDevice(deleteOnRelease) {}
    void Write(const char* text) override;
};

// Prints to the standard output.
class TextOutputDeviceAnsi : public TextOutputDevice {
public:
    explicit TextOutputDeviceAnsi(bool deleteOnRelease) : TextOutputDevice(deleteOnRelease) {}
    void Write(const char* text) override;
};

// Writes to the default debugger stream and flushes it, so that each text
// reaches the debugger output before Write returns.
class TextOutputDeviceDebugger : public TextOutputDevice {
public:
    explicit TextOutputDeviceDebugger(bool deleteOnRelease) : TextOutputDevice(deleteOnRelease) {}
    void Write(const char* text) override;
};

} // namespace oxa
