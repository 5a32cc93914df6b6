#pragma once

// What the logic classes' fuzz programs share: one input's bytes split into
// an init file for the class under test, values for the state variables it
// reads and a script of frames, clicks, drags and keys, and a bench that
// plays it on a node for the whole run.
//
// Layout of an input: the init file's text up to the first zero byte, then
// the variables' values up to the next zero byte (one line each, for the
// variables in the order the program lists them; missing lines keep their
// starting value), then the script: two bytes a step, the first picks the
// step (frame, click, drag, key), the second is its argument.

#include <ozm_ai_testbench/Bench.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ai_bench {

struct FuzzStep {
    enum Kind : uint8_t { FRAME = 0, CLICK = 1, DRAG = 2, KEY = 3, KIND_COUNT = 4 };
    Kind kind = FRAME;
    uint8_t argument = 0;
};

struct FuzzInput {
    std::string init;
    std::vector<std::string> values;
    std::vector<FuzzStep> steps;
};

// Splits any bytes; the script keeps at most `maxSteps` steps.
FuzzInput SplitFuzzInput(const uint8_t* data, size_t size, size_t maxSteps = 256);

// A state variable the class reads, made before each input with its type
// and starting value; an input's value line replaces the value.
struct FuzzVariable {
    std::string path; // under "global.", e.g. "state.game.level"
    std::string type; // as a table row's type
    std::string value;
};

// The resources the script acts on.
struct FuzzScene {
    std::string className;
    std::vector<FuzzVariable> variables;
    ContextTable node{"w6_z01_n021"}; // the class's object is added to it as "probe"
    std::vector<std::string> geometries; // clicked, by the argument
    std::vector<std::string> rails;      // dragged, by the argument
    // Registers the creators of the class's world. Setting the bench up
    // empties the registry, so a world's entry called before the bench is
    // made registers nothing: it is called here, once the bench is set up.
    std::function<void()> registerClasses;
};

// A bench for a whole fuzz run. Each input: the variables are set, the node
// with the class's object is entered, the script plays, and a second node
// is entered so that the object is deactivated and destroyed. Errors the
// SDK raises for the input end its script.
// A class the first input cannot make ends the run at once: a program that
// never reaches its class would fuzz nothing and still pass.
class FuzzBench : public Bench {
public:
    explicit FuzzBench(FuzzScene scene);
    ~FuzzBench() override;
    FuzzBench(const FuzzBench&) = delete;
    FuzzBench& operator=(const FuzzBench&) = delete;

    void Play(const FuzzInput& input);

private:
    void TestBody() override {}
    void Step(const FuzzStep& step);
    void CheckClassMade(const std::string& context) const;

    FuzzScene m_Scene;
    bool m_ClassChecked = false;
};

} // namespace ai_bench
