// The init-file reader's members of every type (texts, unsigned and signed
// integers of each width, floats, bools, two- and three-component vectors,
// handles, a list and a fixed array) over arbitrary bytes, through the
// bench's harness: the test class's object is read from the input's init
// file on a node with a square and a rail, a state variable takes the
// input's value, and the input's frames, clicks, drags and keys are played
// before the node is left.

#include <ozm_ai_testbench/FuzzHarness.h>

#include "world/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.className = "TestLogic";
        scene.variables = {{"state.probe.level", "u32", "1"}};
        scene.node.Add("door", "geometry").Add("lever", "rail");
        scene.geometries = {"door"};
        scene.rails = {"lever"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    // The test class logs its life (made, activated, deactivated, destroyed)
    // for tests to read; nothing reads it here, and kept it would grow with
    // every input, each of which libFuzzer would then play twice and follow
    // with a scan of the heap for leaks.
    ai_test::Events().clear();
    return 0;
}
