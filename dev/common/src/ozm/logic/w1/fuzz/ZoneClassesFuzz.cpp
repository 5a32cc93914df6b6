// The twenty classes of zones 6, 7 and 9 over arbitrary bytes. The first
// byte picks the class; the rest is laid out as the bench's harness reads
// it: the class's init file, values for the state variables the classes
// read back (chamber, sphere, first-time and progress flags, puzzles,
// lamps, amulet, pillow, door and drawer, last node), and a script. Its
// steps are the harness's frames, clicks and drags, with the drag's
// argument also choosing a move of a held rail or a release, and its key
// steps also giving mouse buttons, the held button of scripted input and
// interpolator values (NaN, infinities and huge ones among them). Every
// class's node holds the same resources, which the seeds' init files name.

#include "../tests/GlowFaderInit.h"

#include <ozm_ai_testbench/ClassTable.h>
#include <ozm_ai_testbench/FuzzHarness.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/VariableResource.h>

#include <ozm_base/Any.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

struct FuzzedClass {
    const char* name;
    const char* node;
};

const FuzzedClass kZoneClasses[] = {
    {"w1_z06_n010", "w1_z06_n010"}, {"w1_z06_n020", "w1_z06_n020"}, {"w1_z06_n040", "w1_z06_n040"},
    {"w1_z06_n050", "w1_z06_n050"}, {"w1_z07_n020", "w1_z07_n020"}, {"w1_z07_n030", "w1_z07_n030"},
    {"w1_z07_n040", "w1_z07_n040"}, {"w1_z09_n010", "w1_z09_n010"}, {"w1_z09_n020", "w1_z09_n020"},
    {"w1_z09_n021", "w1_z09_n021"}, {"w1_z09_n030", "w1_z09_n030"}, {"w1_z09_n040", "w1_z09_n040"},
    {"w1_z09_n041", "w1_z09_n041"}, {"w1_z09_n050", "w1_z09_n050"}, {"w1_z09_n060", "w1_z09_n060"},
    {"w1_z09_n061", "w1_z09_n061"}, {"w1_z09_n062", "w1_z09_n062"}, {"w1_z09_n063", "w1_z09_n063"},
    {"w1_z09_n070", "w1_z09_n070"}, {"w1_z09_plants", "w1_z09_n090"},
};

const ai_bench::FuzzVariable kVariables[] = {
    {"state.welkmoor_general.z06_linking_chamber_opened", "bool", "false"},
    {"state.game.last_node", "string", "w1_z06_n010"},
    {"state.welkmoor_general.z06_n010_sphere_pivoted", "bool", "false"},
    {"state.live_action_welkmoor.firstTime_w1_z06_n010", "bool", "true"},
    {"state.progress.been_to_bellwarth", "bool", "false"},
    {"state.progress.been_to_ostrel", "bool", "false"},
    {"state.progress.vantrel", "bool", "false"},
    {"state.progress.totem", "bool", "false"},
    {"state.progress.bridge_at_200", "bool", "false"},
    {"state.family_tree.puzzle_solved", "bool", "false"},
    {"state.fireplace_puzzle.puzzle_solved", "bool", "false"},
    {"state.welkmoor_general.z09_n040_lamp_open", "bool", "false"},
    {"state.welkmoor_general.z09_n060_lamp_open", "bool", "false"},
    {"state.welkmoor_general.necklace_on_ground", "bool", "false"},
    {"state.welkmoor_general.z07_n020_pillow_moved", "bool", "false"},
    {"state.welkmoor_general.z09_n060_door_open", "bool", "false"},
    {"state.welkmoor_general.z09_n060_drawer_open", "bool", "false"},
    {"state.game.can_transit", "bool", "true"},
    {"state.game.can_open_to_subnode", "bool", "true"},
    {"state.amulet.is_found", "bool", "false"},
    {"state.personality_test.player_personalityLB_w1_z06_n010_Bellwarth", "bool", "false"},
    {"state.personality_test.player_personalityLB_w1_z06_n010_Ostryl", "bool", "false"},
};

const char* const kGeometries[] = {"g0", "g1", "g2", "g3", "g4", "g5", "p0", "p1", "p2", "p3"};
const char* const kRails[] = {"r0", "r1"};
const char* const kInterpolators[] = {"i0", "i1"};

// The node every class is placed in: the class-table scene's panels with
// videos, hotspots, rails, key frames, interpolators and block, with glow
// faders and the transition the fireplace finds by name.
ai_bench::ContextTable Node(const std::string& node)
{
    ai_bench::ContextTable table(node);
    const ai_bench::FuzzScene scene = ai_bench::ClassTableScene(nullptr);
    for (const ai_bench::Row& row : scene.node.Rows())
        table.Add(row.name, row.kind, row.attributes);
    table.Add("f0", "ai", {{"class", "AiGeometryFader"}, {"init", ai_bench::FaderInit(node + ".g4")}})
        .Add("f1", "ai", {{"class", "AiGeometryFader"}, {"init", ai_bench::FaderInit(node + ".g5")}})
        .Add("tr_w1_z06_n050", "ai",
             {{"class", "AiTransition"},
              {"init", "m_panel(string, " + node + ".p2)\nm_interpolator(string, " + node + ".i0)\nm_video(string, " +
                           node + ".p2.states.a)\nm_hotspot(string, " + node +
                           ".g5)\nm_dest_world(u32, 6)\nm_dest_zone(u32, 1)\nm_dest_node(u32, 30)\n"}});
    return table;
}

// The interpolator value a byte stands for: a share of 1, or a value that
// no curve gives.
float InterpolatorValue(uint8_t argument)
{
    switch (argument % 8u) {
    case 0:
        return std::numeric_limits<float>::quiet_NaN();
    case 1:
        return std::numeric_limits<float>::infinity();
    case 2:
        return -std::numeric_limits<float>::infinity();
    case 3:
        return 1e30f;
    case 4:
        return -static_cast<float>(argument);
    default:
        return static_cast<float>(argument) / 255.0f;
    }
}

class ZoneClassesBench : public ai_bench::Bench {
public:
    ZoneClassesBench()
    {
        UseFuzzWindow();
        SetUp();
        ai::InitAi_w1();
        ai_bench::MakeStandardGlobal(*this, "w1_z09_n030");
        ai_bench::ContextTable global("global");
        for (const ai_bench::FuzzVariable& variable : kVariables)
            global.Add(variable.path, "variable", {{"type", variable.type}, {"value", variable.value}});
        global.Add("transition_interpolator", "interpolator", {{"duration", "50"}});
        Describe(global);
        // Where the object is left for, and where transitions may lead.
        for (const char* node : {"w6_z01_n030", "w1_z01_n250"})
            Describe(ai_bench::ContextTable(node));
        // Nothing reads what the rendering back end or the sound engine did.
        KeepNoCallLogs();
    }
    ~ZoneClassesBench() override { TearDown(); }
    ZoneClassesBench(const ZoneClassesBench&) = delete;
    ZoneClassesBench& operator=(const ZoneClassesBench&) = delete;

    void PlayInput(const FuzzedClass& fuzzed, const ai_bench::FuzzInput& input)
    {
        // Each input finds the world as the first one did.
        if (!m_Started) {
            TakeBaseline();
            m_Started = true;
        }
        RestoreBaseline();
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            auto* resource = dynamic_cast<tavik::VariableResource*>(
                tavik::Resource::GetResource(("global." + std::string(kVariables[i].path)).c_str()));
            if (resource)
                resource->SetValue(
                    oxa::BasicString((i < input.values.size() ? input.values[i] : kVariables[i].value).c_str()));
        }
        m_Node = fuzzed.node;
        // Each class's table is made once; the node is written again only
        // when its files hold another class's table, and every input writes
        // the class's init file.
        auto table = m_Tables.find(fuzzed.name);
        if (table == m_Tables.end())
            table = m_Tables.emplace(fuzzed.name, Node(m_Node).Add("probe", "ai", {{"class", fuzzed.name}})).first;
        DescribeWithInit(table->second, fuzzed.name, "probe", input.init);
        try {
            Enter(m_Node);
            for (const ai_bench::FuzzStep& step : input.steps)
                Step(step);
        } catch (const oxa::Exception&) {
        }
        try {
            Play({"buttonup 0"});
            Enter("w6_z01_n030");
            Bench::Step();
        } catch (const oxa::Exception&) {
        }
        // And leaves it so, freeing what it made.
        ForgetInit(m_Node, fuzzed.name, "probe");
        RestoreBaseline();
    }

private:
    void TestBody() override {}

    std::string At(const char* name) const { return m_Node + "." + name; }

    void Step(const ai_bench::FuzzStep& step)
    {
        const uint8_t argument = step.argument;
        switch (step.kind) {
        case ai_bench::FuzzStep::FRAME:
            Bench::Step(1u + argument % 100u);
            break;
        case ai_bench::FuzzStep::CLICK: {
            ClickResult result;
            ClickIfThere(At(kGeometries[argument % std::size(kGeometries)]), result);
            break;
        }
        case ai_bench::FuzzStep::DRAG: {
            const ai::ResPtr rail(At(kRails[argument % 2u]).c_str());
            const float position = static_cast<float>(argument) / 255.0f;
            switch ((argument / 2u) % 3u) {
            case 0:
                Drag(At(kRails[argument % 2u]), position);
                break;
            case 1:
                // A rail the node has grabbed moves.
                ai::CursorRailSetControlPointPosition(rail, position);
                Bench::Step();
                break;
            default:
                ai::CursorRailRelease(rail);
                break;
            }
            break;
        }
        default:
            Other(argument);
            break;
        }
    }

    void Other(uint8_t argument)
    {
        switch (argument % 4u) {
        case 0:
            Key(static_cast<ai::InputCategory>((argument / 4u) % 4u), argument);
            break;
        case 1:
            MouseButton(ai::INPUT_CATEGORY_ALWAYS, (argument / 4u) % 3u, (argument / 12u) % 3u);
            break;
        case 2:
            Play({(argument & 4u) ? "buttondown 0" : "buttonup 0"});
            break;
        default: {
            ai::ResPtr interpolator(At(kInterpolators[(argument / 4u) % 2u]).c_str());
            ozm_base::Any value(InterpolatorValue(argument / 8u));
            ai::InterpolatorGetSignalValueChanged(interpolator).Emit(interpolator.GetPtr(), value);
            break;
        }
        }
    }

    std::string m_Node;
    // Each class's node table, by class.
    std::map<std::string, ai_bench::ContextTable> m_Tables;
    bool m_Started = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ZoneClassesBench bench;
    if (size == 0)
        return 0;
    const FuzzedClass& fuzzed = kZoneClasses[data[0] % std::size(kZoneClasses)];
    bench.PlayInput(fuzzed, ai_bench::SplitFuzzInput(data + 1, size - 1));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
