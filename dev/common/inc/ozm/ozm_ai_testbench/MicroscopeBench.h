#pragma once

// A bench for a microscope node: a lens turret turned by pulling a lever
// along a rail, each lens opening a close-up (sub-nodes 112, 113 and 114 of
// the node's zone). The turret's video has 60 frames with its lenses at key
// frames 1, 20 and 40; the lever's has 40 and ends its pull at frame 34.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <string>
#include <utility>

namespace ai_bench {

class MicroscopeBench : public Bench {
public:
    static constexpr uint32_t kLensFrames[] = {1, 20, 40};
    static constexpr uint32_t kLeverEnd = 34;
    static constexpr const char* kLensVariable = "global.state.welkmoor_general.microscope_lens_state";

    // The global context's lens variable and the key frame variables
    // "kf.lens0" to "kf.lens2" and "kf.lever" that the init files name.
    static ContextTable& AddGlobals(ContextTable& global);
    // The node's turret panel "p_microscope" (state "turn"), lever panel
    // "p_manette" (state "pull"), rail "r_micros", its hotspot "h_micros" and
    // the close-ups' hotspots "h_to_<zone>112" to "h_to_<zone>114", <zone>
    // being the node's name without its number ("w1_z04_n").
    static ContextTable& AddRows(ContextTable& table);

protected:
    // The node, "w1_z04_n110".
    explicit MicroscopeBench(std::string node) : m_Node(std::move(node)) {}

    // The close-up hotspots enabled, as "112 113 114" flags.
    std::string Open() const;
    ai::ResPtr Rail() const;
    // A resource of the node by its path inside it ("p_manette.states.pull").
    ai::ResPtr Video(const char* state) const;
    uint32_t Turret() const;
    uint32_t Lever() const;
    // Whether the node's video neither plays nor plays backward.
    bool Idle(const char* state) const;
    // Grabs the lever by its hotspot and pulls it to the position.
    void Pull(float position);
    // The rail reports its last vertex, a full pull, as the cursor would.
    void ReachTheLastVertex();
    void PullToTheEnd();
    // Frames until the turret and the lever have stopped, then one more.
    void Settle();

private:
    std::string m_Node;
};

} // namespace ai_bench
