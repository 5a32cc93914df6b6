#pragma once

// A bench for an elevator cabin node: two levers on rails (lever 0 picks
// the stop, lever 1 leaves), three glows, four ride panels whose states
// "up" and "down" are the ride videos, and an exit panel per stop.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/ResPtr.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai_bench {

// What differs between cabins: their node, the state variables they keep,
// where each stop's exit leads, the ride videos' length and light set
// marker frames, and whether the init file names the rides' key frames
// (the variables "kf_up" and "kf_down" of the node, which the cabin's
// context then has to hold).
struct CabinLayout {
    std::string cabin;
    std::string elevatorAtN040;
    std::string elevatorAtN190;
    std::string lastNode;
    // World, zone and node of each stop's exit.
    std::vector<std::array<uint32_t, 3>> exits;
    uint32_t rideFrames = 0;
    std::vector<uint32_t> forwardLights;
    std::vector<uint32_t> backwardLights;
    bool rideKeyFrames = false;
};

// The cabin's init file: every key, in reading order, naming the rows of
// CabinRows.
KeyTable CabinKeys(const CabinLayout& layout);
// The cabin's context without its logic line.
ContextTable CabinRows(const CabinLayout& layout);

class CabinBench : public Bench {
protected:
    // The cabin's node, "w1_z01_n290".
    explicit CabinBench(std::string cabin) : m_At(std::move(cabin) + ".") {}

    // A resource of the cabin by its path inside it.
    ai::ResPtr At(const std::string& path) const;
    // Ride panel `panel`'s video of the direction (0 up, 1 down), as a path
    // inside the cabin.
    static std::string Ride(uint32_t panel, uint32_t direction);
    tavik::Resource* State(const std::string& panel) const;
    // The markers the video holds, as "name@frame" ("name@frame on" when
    // enabled).
    std::vector<std::string> Markers(const std::string& video) const;
    // Lever `lever` grabbed by its hotspot, brought to the rail position and
    // let go there.
    void MoveLever(uint32_t lever, float position);
    bool Visible(const std::string& geometry) const;

private:
    std::string m_At;
};

} // namespace ai_bench
