#pragma once

#include <cstdint>

namespace orvo_gl {

// A block of display lists and which of them hold a recording. Like every
// OpenGL name of this back end, the names belong to the context that made
// them: under another context the block is made again (its lists died with
// their context, and the same names may by now be another object's), and it
// is deleted only under its own context.
class DisplayLists {
public:
    static constexpr uint32_t kMaxCount = 8;

    // At most kMaxCount lists; none are made before the first recording.
    explicit DisplayLists(uint32_t count = 0);
    DisplayLists(const DisplayLists&) = delete;
    DisplayLists& operator=(const DisplayLists&) = delete;
    ~DisplayLists();

    // Another number of lists, the block made so far given up.
    void Resize(uint32_t count);
    uint32_t GetCount() const { return m_count; }

    // Replays list `index` when it holds a recording made under the current
    // context; false (nothing drawn) otherwise.
    bool Call(uint32_t index) const;
    // Starts recording list `index` (compiled and executed); false when it
    // cannot be recorded, and the draw then runs unrecorded.
    bool BeginRecording(uint32_t index);
    // Ends the recording that BeginRecording started.
    void EndRecording(uint32_t index);
    // Forgets every recording: what they copied has changed.
    void Invalidate();

private:
    // True once the block's names are valid under the current context.
    bool Acquire();
    void Delete();

    uint32_t m_count = 0;
    uint32_t m_base = 0;
    // The serial of the context the names belong to.
    uint32_t m_context = 0;
    bool m_recorded[kMaxCount] = {};
};

} // namespace orvo_gl
