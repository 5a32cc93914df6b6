#pragma once

#include <base/ContainerAllocator.h>

namespace snd {

// Receives the sound layer's trace lines while tracing is on.
class SoundTracer {
public:
    virtual ~SoundTracer() = default;
    virtual void WriteLine(const char* text) = 0;
};

// The default tracer: keeps every traced line in memory until cleared.
// Main thread only, like the manager that feeds it.
class SoundTracerDebugOutput : public SoundTracer {
public:
    using Lines = oxa::List<oxa::BasicString>;

    // The process-wide instance, made on first use.
    static SoundTracerDebugOutput& GetDefault();

    void WriteLine(const char* text) override { m_Lines.emplace_back(text ? text : ""); }
    const Lines& GetLines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }

private:
    Lines m_Lines;
};

} // namespace snd
