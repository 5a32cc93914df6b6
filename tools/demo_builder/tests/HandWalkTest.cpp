// The hand over world 1's hotspots along the demo's walk, played in this
// process: every hotspot of every node the walk comes to gives the hand a
// state of its own, one whose pose the hand's data animates, and where the
// walk's cursor lies on a hotspot the hand takes that state. The chest room's
// gate says shut what it says open no more.

#include "DemoWalk.h"

#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_tavik/UserDataHolder.h>

#include <map>
#include <regex>
#include <sstream>

namespace {

using namespace demo_test;
using HandWalkTest = DemoWalk;

// The demo's hand states (common/ai/AiUserControls/, common/actors/hand.dsc).
constexpr uint32_t kWayOn = 10;
constexpr uint32_t kLook = 13;

constexpr const char* kNodes[] = {"w1_z01_n010", "w1_z01_n020", "w1_z01_n030", "w1_z02_n010", "w1_z02_n020",
                                  "w1_z02_n030", "w1_z02_n040", "w1_z02_n050", "w1_z03_n010"};

// The hotspots of a node, as its source names them.
std::vector<std::string> HotspotsOf(const std::string& node)
{
    const fs::path recipe = fs::path(test_support::BuildPath("DEMO_SOURCES_DIR")) / "nodes" / node / "hotspots.dsc";
    std::istringstream lines(FileText(recipe));
    const std::regex hotspot(R"(^\s*hotspot\(\s*([A-Za-z0-9_]+)\s*,)");
    std::vector<std::string> names;
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, hotspot))
            names.push_back(node + "." + match[1].str());
    return names;
}

uint32_t StateOf(tavik::Resource* resource)
{
    auto* holder = dynamic_cast<tavik::UserDataHolder*>(resource);
    auto* data = holder ? dynamic_cast<ai::GeometryUserData*>(holder->GetUserData()) : nullptr;
    return data ? data->GetContextualCursorState() : ai::AiUserControls::CURSOR_STATE_NONE;
}

struct HandWatch : DemoWalk::Watch {
    void Start() override
    {
        for (const char* node : kNodes)
            hotspots[node] = HotspotsOf(node);
    }

    void Frame(uint32_t) override
    {
        const std::string node = DemoWalk::CurrentNode();
        framesInNode = node == lastNode ? framesInNode + 1 : 0;
        lastNode = node;
        const auto found = hotspots.find(node);
        if (found == hotspots.end() || !ai::AiUserControls::HasInstance())
            return;
        const ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
        // The node's way in has set its hotspots' states by half a second
        // after it came, but for those that take no click until its show is
        // over (the start node's door, after its look around): their state
        // is counted once it is set.
        if (framesInNode >= 25)
            for (const std::string& name : found->second)
                if (tavik::Resource* hotspot = tavik::Resource::GetResource(name.c_str()))
                    if (const uint32_t state = StateOf(hotspot); state != ai::AiUserControls::CURSOR_STATE_NONE)
                        stored[name].insert(state);
        for (const auto& [key, entry] : controls.GetTransitionTable())
            if (ai::ResPtr clip = entry.m_handAnim; key.first == ai::AiUserControls::CURSOR_STATE_DEFAULT && clip.Exist())
                posed.insert(key.second);
        // The hand over a hotspot, its state settled (a change waits for
        // the next frame), while the player may click: a node's show holds
        // the controls still (static), and the hand rests meanwhile.
        const std::vector<ai::ResPtr>& under = controls.GetResourcesUnderCursor();
        const ai::AiUserControls::GameMode mode = controls.GetMode();
        if (under.empty() || mode == ai::AiUserControls::GAME_MODE_STATIC ||
            mode == ai::AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL) {
            previousUnder.clear();
            return;
        }
        ai::ResPtr first = under.front();
        const std::string name = first.Exist() ? first.GetName() : "";
        if (name == previousUnder)
            shown[name].insert(controls.GetContextualState());
        previousUnder = name;
    }

    std::map<std::string, std::vector<std::string>> hotspots;
    // The states each hotspot held once its node was in, those the hand's
    // data gives a pose from the rest hand, and the states the hand showed
    // over each hotspot it lay on.
    std::map<std::string, std::set<uint32_t>> stored;
    std::set<uint32_t> posed;
    std::map<std::string, std::set<uint32_t>> shown;
    std::string lastNode, previousUnder;
    uint32_t framesInNode = 0;
};
const HandWatch& kHand = DemoWalk::Watching<HandWatch>();

TEST_F(HandWalkTest, EveryHotspotOfWorldOneGivesTheHandAPoseThatSaysWhatItsClickDoes)
{
    const HandWatch& walk = kHand;
    ASSERT_TRUE(Played()) << Output();
    for (const auto& [node, names] : walk.hotspots) {
        ASSERT_FALSE(names.empty()) << node << " has no hotspots in its source";
        for (const std::string& name : names) {
            const auto seen = walk.stored.find(name);
            ASSERT_NE(walk.stored.end(), seen) << "the walk never saw " << name << " with a state";
            for (const uint32_t state : seen->second) {
                EXPECT_GT(state, uint32_t(ai::AiUserControls::CURSOR_STATE_DEFAULT))
                    << name << " leaves the hand at rest";
                EXPECT_TRUE(walk.posed.count(state)) << name << " gives the hand the state " << state
                                                     << ", which the hand's data has no pose for";
            }
        }
    }
    // Shut, the gate is a thing to look at; open with the chest, a way on.
    EXPECT_EQ((std::set<uint32_t>{kWayOn, kLook}), walk.stored.at("w1_z01_n030.gate"));
    // Where the walk's cursor lay on a hotspot, the hand showed its state.
    for (const char* name : {"w1_z01_n020.passage", "w1_z01_n030.lever_1", "w1_z02_n030.lever"})
        EXPECT_TRUE(walk.shown.count(name)) << "the walk's cursor never lay on " << name;
    for (const auto& over : walk.shown) {
        const std::set<uint32_t>& states = over.second;
        const auto held = walk.stored.find(over.first);
        if (held != walk.stored.end()) {
            EXPECT_TRUE(std::any_of(held->second.begin(), held->second.end(),
                                    [&](uint32_t state) { return states.count(state) != 0; }))
                << "over " << over.first << " the hand never took its state";
        }
    }
}

} // namespace
