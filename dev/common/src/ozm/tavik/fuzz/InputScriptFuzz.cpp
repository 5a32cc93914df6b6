// Arbitrary text through the input script reader, then played frame by
// frame as the input manager takes it: malformed lines are reported and
// skipped, and every event read is handed out once, by its frame, whatever
// the text.
//
// Input: byte 0 is where the text is cut in two (in 256ths of its length);
// the first part is parsed, a few frames are taken, then the second part is
// written to a file and loaded by its path into what is left, as a script
// loaded while another plays.

#include "FuzzSetup.h"

#include <ozm_tavik/InputScript.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tavik_fuzz::Setup setup(0, "input-script");
    if (!tavik_fuzz::Accept(size, 1u << 16))
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view first = text.substr(0, text.size() * data[0] / 256);
    const std::string_view second = text.substr(first.size());

    tavik::InputScript script;
    script.Parse(first);
    std::vector<orvo_app::WindowEvent> events;
    for (uint32_t frame = 0; frame < 4; ++frame)
        script.TakeDue(frame, events);
    setup.WriteFile("walk.script", data + 1 + first.size(), second.size());
    if (!script.Load((setup.Virtual() + "walk.script").c_str()))
        __builtin_trap(); // the file was just written
    const size_t total = script.GetEntries().size();

    // The rest, by frames of the script itself: none is given out twice or
    // left behind.
    uint32_t frame = 0;
    for (const tavik::InputScript::Entry& entry : script.GetEntries())
        frame = entry.m_Frame > frame ? entry.m_Frame : frame;
    script.TakeDue(frame, events);
    if (!script.IsFinished() || events.size() != total)
        __builtin_trap();
    return 0;
}
