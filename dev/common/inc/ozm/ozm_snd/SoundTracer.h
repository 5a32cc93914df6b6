#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace snd {

// Receives the sound layer's trace lines while tracing is on.
class SoundTracer {
public:
    virtual ~SoundTracer() = default;
    virtual void WriteLine(const char* text) = 0;
};

// The default tracer: keeps the most recent traced lines in memory until
// cleared. Tracing stays on for a whole session, so the oldest lines make
// room for new ones rather than the list growing without end.
// Main thread only, like the manager that feeds it.
// The instance is never destroyed, so it outlives the engine's allocators,
// which report every block still held when they go: its lines live in the
// standard heap instead.
class SoundTracerDebugOutput : public SoundTracer {
public:
    using Lines = std::deque<std::string>;

    static constexpr size_t kMaxLines = 1024;

    // The process-wide instance, made on first use.
    static SoundTracerDebugOutput& GetDefault();

    void WriteLine(const char* text) override;
    const Lines& GetLines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }

private:
    Lines m_Lines;
};

} // namespace snd
