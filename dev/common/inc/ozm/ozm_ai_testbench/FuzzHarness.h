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
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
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

// libFuzzer's options for the logic fuzzers, given from each one's
// LLVMFuzzerInitialize; options on the command line come after them and win.
// One input of these benches covers tens of thousands of features (a world,
// a node, its logic and frames). The entropic schedule keeps as rare every
// feature seen no more often than its threshold (255 by default), and the
// 100 rarest beyond those; it searches that list for each feature of each
// input, and walks the whole corpus for each feature it adds to it. In the
// first minutes of a run, while most features are still new, that list
// holds thousands, and that bookkeeping took about a quarter of a logic
// fuzzer's time. A threshold of 1 keeps the schedule (inputs with the
// rarest features are picked more often) over a list that stays near its
// 100.
// Nor does the run print the functions each new input covers first: each
// such line is symbolised by a separate process that reads the program's
// debug information, on the fuzzer's own core (about 0.2 s of processor time
// for the dozen or so lines of a ten-second run from the seeds). What
// libFuzzer keeps of an input (its features, the functions it saw) is the
// same either way.
int UseLogicFuzzerOptions(int* argc, char*** argv);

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

// A bench for a whole fuzz run. The node is written once, at the first
// input, and what the run's world holds then is the baseline every input
// starts from (see Bench::TakeBaseline). Each input: the baseline is put
// back, the variables are set, the object's init file is written, the node
// with the class's object is entered, the script plays, the node is left
// for a second one (which is not loaded, see Bench::LeaveFor) so that the
// object is deactivated and destroyed, and the baseline is put back again,
// so that the input frees within itself what it made.
// Errors the SDK raises for the input end its script.
// A class the run cannot make (no creator of that name) ends the run at
// once: a program that never reaches its class would fuzz nothing and still
// pass. An input whose init file the class refuses is no such failure.
class FuzzBench : public Bench {
public:
    explicit FuzzBench(FuzzScene scene);
    // A bench over several scenes, each with its class on its node, so that
    // a program fuzzing several nodes makes its world once: the global
    // context holds the variables of every scene (a path that two scenes
    // name is made once, with the first one's type and value, and set to the
    // playing scene's at each input). The first scene's registration is the
    // one called.
    explicit FuzzBench(std::vector<FuzzScene> scenes);
    ~FuzzBench() override;
    FuzzBench(const FuzzBench&) = delete;
    FuzzBench& operator=(const FuzzBench&) = delete;

    // Plays the input on the first scene, or on the scene of that index.
    void Play(const FuzzInput& input);
    void Play(size_t scene, const FuzzInput& input);
    size_t GetSceneCount() const { return m_Scenes.size(); }

    // Class-table programs: an input's first part (up to the first zero
    // byte) names the class, one of those the scene's registration added
    // (a name of no such class picks one by the sum of its bytes); the rest
    // is laid out as SplitFuzzInput reads it. The object sits on the node of
    // its class's name when that names a node ("w2_z01_n030"), else on the
    // scene's node, which holds the scene's rows either way.
    void PlayAnyClass(const uint8_t* data, size_t size);
    // The lower-cased classes the scene's registration added, in order.
    const std::vector<std::string>& GetWorldClasses() const { return m_WorldClasses; }

protected:
    // Called once an input's script has played on its node, whose object is
    // still there: a program may drive the object further. Errors the SDK
    // raises end the input as the script's do.
    virtual void InputStepsPlayed(const std::string& node, const FuzzInput& input)
    {
        (void)node;
        (void)input;
    }
    // Called once an input has played and its object is gone, before the
    // baseline is put back: what the input left is still there to be seen.
    virtual void InputPlayed() {}

private:
    void TestBody() override {}
    void PlayOn(const FuzzScene& scene, const std::string& className, const std::string& node,
                const FuzzInput& input);
    // The full paths of the scene's geometries and rails on a node, made at
    // the node's first input and kept for the run.
    struct Targets {
        std::vector<std::string> geometries;
        std::vector<std::string> rails;
    };
    const Targets& TargetsOn(const FuzzScene& scene, const std::string& node);
    void Step(const Targets& targets, const FuzzStep& step);
    // Leaves the input's node for one that is not loaded, so that its object
    // is deactivated and freed; a node that its logic keeps from being left
    // (a deactivation that raises) is left without that logic, so that the
    // next input enters its node as the first did.
    void LeaveNode();
    // The logic resources below `parent` (not those inside them).
    static void FindLogic(tavik::Resource& parent, std::vector<tavik::Resource*>& logic);

    static constexpr const char* kLeftFor = "w6_z01_n030";
    // Whether the input made the object of the class on its node; a class
    // that has no creator ends the run.
    static bool CheckClassMade(const std::string& className, const std::string& context);

    std::vector<FuzzScene> m_Scenes; // never empty
    std::vector<std::vector<std::string>> m_VariablePaths; // each scene's, "global.<path>"
    std::map<std::pair<const FuzzScene*, std::string>, Targets> m_Targets;
    std::vector<std::string> m_WorldClasses;
    bool m_Started = false;
    // The last input's node table, its probe last (see PlayOn).
    std::optional<ContextTable> m_Table;
    std::set<std::string> m_Checked; // the classes seen made
};

} // namespace ai_bench
