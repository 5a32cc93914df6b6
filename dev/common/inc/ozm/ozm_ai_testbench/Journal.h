#pragma once

// The bench's journal: what the framework signalled, in order, as short
// lines: "request w6_z01_n030" when a context change is asked for,
// "activate w6_z01_n030" when a context has been activated, "block <name>"
// when a table's command block starts, "lookat <name> start" and "... end"
// for the view's look-ats; the recording sound engine's calls
// join as "sound <call>" when lines starting with "sound" are taken. A
// watched video adds "video <name> play", "... frame <n>", "... key <n>",
// "... last" and "... stop".

#include <ozm_tavik_test/FunctionSlot.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench {

class Journal {
public:
    // Listens to the resource manager, which must exist; Stop before it goes.
    void Start();
    void Stop();

    // Notes the video's signals from now on, until Stop.
    void WatchVideo(const std::string& path);

    void Note(std::string line) { m_Lines.push_back(std::move(line)); }
    // The lines so far, emptied.
    std::vector<std::string> Take();
    // The lines that start with `prefix`, the others kept; a prefix starting
    // with "sound" first adds the sound calls recorded so far.
    std::vector<std::string> Take(const std::string& prefix);

    // The journal of the running bench (one at a time).
    static Journal* Current() { return ms_current; }

private:
    void TakeSounds();

    std::vector<std::string> m_Lines;
    std::vector<std::unique_ptr<oxa::Slot>> m_VideoSlots;
    tavik_test::FunctionSlot<uint32_t, uint32_t, uint32_t> m_Requested{
        [this](uint32_t w, uint32_t z, uint32_t n) { Note("request " + Name(w, z, n)); }};
    tavik_test::FunctionSlot<uint32_t, uint32_t, uint32_t> m_Activated{
        [this](uint32_t w, uint32_t z, uint32_t n) { Note("activate " + Name(w, z, n)); }};
    tavik_test::FunctionSlot<const oxa::BasicString&> m_LookAtStart{
        [this](const oxa::BasicString& name) { Note("lookat " + std::string(name.c_str()) + " start"); }};
    tavik_test::FunctionSlot<const oxa::BasicString&> m_LookAtEnd{
        [this](const oxa::BasicString& name) { Note("lookat " + std::string(name.c_str()) + " end"); }};
    static std::string Name(uint32_t world, uint32_t zone, uint32_t node);
    static Journal* ms_current;
};

} // namespace ai_bench
