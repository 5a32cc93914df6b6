/*
 * Sets up a microscope and its lever in a test node, works the lever and reads back the result.
 * AddGlobals and AddRows describe what the node needs and come before the node is used. Pull or
 * PullToTheEnd then moves the rail, and Settle waits for both videos before Turret, Lever or Open
 * is read. Resource paths start from m_Node.
 */
#include <ozm_ai_testbench/MicroscopeBench.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

namespace ai_bench {

ContextTable& MicroscopeBench::AddGlobals(ContextTable& global)
{
    global.Add("state.welkmoor_general.microscope_lens_state", "variable", {{"type", "u8"}});
    for (int i = 0; i < 3; ++i)
        global.Add("kf.lens" + std::to_string(i), "variable", {{"value", std::to_string(kLensFrames[i])}});
    return global.Add("kf.lever", "variable", {{"value", std::to_string(kLeverEnd)}});
}

ContextTable& MicroscopeBench::AddRows(ContextTable& table)
{
    // The last three characters of the context are cut off and a new number put in their place:
    // w1_z04_n110 gives h_to_w1_z04_n, and then h_to_w1_z04_n112.
    const std::string to = "h_to_" + table.Context().substr(0, table.Context().size() - 3);
    return table.Add("p_microscope", "panel", {{"states", "turn:60"}})
        .Add("p_manette", "panel", {{"states", "pull:40"}})
        .Add("r_micros", "rail")
        .Add("h_micros", "geometry", {{"distance", "30"}})
        .Add(to + "112", "geometry", {{"distance", "60"}})
        .Add(to + "113", "geometry", {{"distance", "61"}})
        .Add(to + "114", "geometry", {{"distance", "62"}});
}

std::string MicroscopeBench::Open() const
{
    // Builds the same names as AddRows, so the two must change together.
    const std::string prefix = m_Node + ".h_to_" + m_Node.substr(0, m_Node.size() - 3);
    std::string open;
    for (const char* node : {"112", "113", "114"}) {
        ai::ResPtr hotspot((prefix + node).c_str());
        // The result keeps the order of the list: with 112 and 114 enabled it is "112 114", with
        // none it is empty.
        if (ai::HotstopIsEnable(hotspot))
            open += open.empty() ? node : std::string(" ") + node;
    }
    return open;
}

ai::ResPtr MicroscopeBench::Rail() const { return Video("r_micros"); }

ai::ResPtr MicroscopeBench::Video(const char* state) const { return ai::ResPtr((m_Node + "." + state).c_str()); }

uint32_t MicroscopeBench::Turret() const { return ai::VideoGetCurrentFrame(Video("p_microscope.states.turn")); }

uint32_t MicroscopeBench::Lever() const { return ai::VideoGetCurrentFrame(Video("p_manette.states.pull")); }

bool MicroscopeBench::Idle(const char* state) const
{
    auto* played = Video(state).Cast<tavik::Video>();
    return !played->Playing() && !played->PlayingReverse();
}

void MicroscopeBench::Pull(float position)
{
    // A failed assertion leaves Pull only, before the rail moves; PullToTheEnd still goes on to
    // ReachTheLastVertex.
    ASSERT_TRUE(ClickDirect(m_Node + ".h_micros").handled);
    ai::CursorRailSetControlPointPosition(Rail(), position);
}

void MicroscopeBench::ReachTheLastVertex()
{
    // Vertices count from 0, so a rail of five has its last at 4.
    const uint32_t last = ai::CursorRailGetNumberOfVertices(Rail()) - 1;
    ai::CursorGetSignalRailControlPointAtVertex(Rail()).Emit(Rail().GetPtr(), last, 1.0f);
}

void MicroscopeBench::PullToTheEnd()
{
    Pull(1.0f);
    ReachTheLastVertex();
}

void MicroscopeBench::Settle()
{
    // Either video playing, forwards or in reverse, keeps the wait going; the Step after it puts
    // one more step between their stop and the next reading.
    RunUntil([this] { return Idle("p_microscope.states.turn") && Idle("p_manette.states.pull"); }, 400);
    Step();
}

} // namespace ai_bench
