#pragma once

#include <base/InstanceManager.h>
#include <base/ProviderDebugger.h>
#include <base/Stream.h>

namespace oxa {

// Text written here reaches the debugger output when a 1023-character window
// fills up, on Flush, and when the stream is destroyed.
//
// The default instance, where allocator statistics and the debugger text
// device write, lives in static storage: it is created on first use under the
// global lock (it allocates nothing, so the allocators may create it from
// their constructors) and destroyed at exit, which flushes pending text.
class DebuggerStream : public OutputStream {
public:
    DebuggerStream() : OutputStream(&m_Provider) {}
    ~DebuggerStream() override { Flush(); }

    static DebuggerStream* GetDefaultInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateDefaultInstance();
    }
    // Never creates; null before the first creation and after exit.
    static DebuggerStream* GetDefaultInstanceFast() { return ms_SingletonInstance; }

private:
    friend class SingletonCreator;

    static DebuggerStream* CreateDefaultInstance();

    DebuggerProvider m_Provider;

    static DebuggerStream* ms_SingletonInstance;
};

} // namespace oxa
