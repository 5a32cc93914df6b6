// The colour-ball board over arbitrary bytes: its init file (its 18 balls,
// 72 key frames, 25 markers, 36 channels and the 10 x 6 recorded rows naming
// any resource), the key and the recorded arrangements with any count, and a
// script of frames and clicks on the markers and the push button, so that
// balls are picked, put back and rolled, the door opens and closes, and
// arrangements are refused, recorded or solve the board.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/ColourBoard.h>
#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace ai::w4::board;

constexpr uint32_t kSegmentFrames = 4;
constexpr const char* kState = "state.corvathkey_puzzle.";

ai_bench::FuzzScene BoardScene()
{
    ai_bench::FuzzScene scene;
    scene.registerClasses = &ai::InitAi_w4;
    scene.className = "w4_z06_n061";
    const std::string state(kState);
    scene.variables = {{state + "count", "u8", "0"}, {state + "visited", "bool", "false"}};
    for (uint32_t j = 0; j < kTipCount; ++j)
        scene.variables.push_back({state + "key_" + std::to_string(j), "u8", "0"});
    for (uint32_t i = 0; i < kRecordedRows; ++i)
        for (uint32_t j = 0; j < kTipCount; ++j)
            scene.variables.push_back({state + "sol" + std::to_string(i) + "_" + std::to_string(j), "u8", "0"});
    scene.variables.push_back({state + "solved", "bool", "false"});
    std::string keyframes;
    for (uint32_t k = 0; k < kKeyframeCount; ++k)
        keyframes += "k" + std::to_string(k) + ":" + std::to_string(k * kSegmentFrames) + " ";
    scene.node = ai_bench::ContextTable("w4_z06_n061");
    for (uint32_t b = 0; b < kBallCount; ++b)
        scene.node.Add("ball" + std::to_string(b), "panel", {{"states", "rest:1"}})
            .Add("roll" + std::to_string(b), "video",
                 {{"frames", std::to_string(kKeyframeCount * kSegmentFrames + 1)},
                  {"rate", "250"},
                  {"keyframes", keyframes}});
    for (uint32_t m = 0; m < kNodeCount; ++m) {
        scene.node.Add("m" + std::to_string(m), "geometry");
        scene.geometries.push_back("m" + std::to_string(m));
    }
    for (uint32_t l = 0; l < kLinkCount; ++l)
        scene.node.Add("l" + std::to_string(l), "geometry");
    scene.node.Add("door", "panel", {{"states", "open:4 close:4"}})
        .Add("reset", "panel", {{"states", "push:2"}})
        .Add("white", "geometry")
        .Add("fade", "interpolator", {{"duration", "100"}});
    scene.geometries.push_back("reset");
    return scene;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench(BoardScene());
    // The board's sounds, made once beside the variables.
    static const bool sounds = [] {
        ai_bench::ContextTable global("global");
        for (uint32_t s = 0; s < 5; ++s)
            global.Add("sound.board" + std::to_string(s), "sound");
        bench.Describe(global);
        return true;
    }();
    (void)sounds;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
