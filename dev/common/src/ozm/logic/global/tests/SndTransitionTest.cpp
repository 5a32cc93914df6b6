#include "FlowWorld.h"
#include "world/Listener.h"

#include <ozm_ai_global/AiSndTransition.h>

#include <ozm_tavik/InputManager.h>

#include <ozm_snd/Manager.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiSndTransition;

// Nodes in world 3 and in world 6, zone 6, with the transition made as the
// global context would hold it and a record of the sound stops asked of the
// sound layer.
class SndTransitionTest : public FlowWorld {
protected:
    void SetUp() override
    {
        FlowWorld::SetUp();
        tavik::InputManager::Init(nullptr);
        AddNode(3, 1, 10);
        AddNode(6, 6, 11);
        AddNode(6, 6, 111);
        Enter();
        Frame(16); // input comes back in the frame after an activation
        m_Transition = Make<AiSndTransition>("");
        m_Transition->OnActivate();
        snd::Manager::GetSingletonInstance()->GetBeforeContextChangeSignal().Connect(m_OnStop);
    }
    void TearDown() override
    {
        m_Transition.reset();
        FlowWorld::TearDown();
        tavik::InputManager::DestroySingletonInstance();
    }
    static std::string Current()
    {
        return Manager()->GetCurrentContext() ? Manager()->GetCurrentContext()->GetName() : "";
    }
    // The stops asked for since the last call; the manager's own stop as it
    // leaves a node is among them once the change is made.
    std::vector<std::string> TakeStops() { return std::exchange(m_Stops, {}); }
    static int32_t InputOff() { return tavik::InputManager::GetSingletonInstance()->GetDisableCount(); }

    std::unique_ptr<AiSndTransition> m_Transition;
    std::vector<std::string> m_Stops;
    FunctionListener<uint32_t, uint32_t, uint32_t> m_OnStop{[this](uint32_t w, uint32_t z, uint32_t n) {
        oxa::BasicString name;
        ai::ContextGetName(name, w, z, n);
        m_Stops.push_back(name.c_str());
    }};
};

TEST_F(SndTransitionTest, AChangeIsHeldWhileTheSoundsStopAndMadeAfterTheFade)
{
    const int32_t inputOff = InputOff();
    RequestChange(3, 1, 10);
    EXPECT_EQ("w6_z01_n021", Current());
    EXPECT_EQ(std::vector<std::string>{"w3_z01_n010"}, TakeStops());
    EXPECT_EQ(inputOff + 1, InputOff()) << "input is off while the change is held";
    Wait(500);
    EXPECT_EQ("w6_z01_n021", Current());
    Wait(100);
    EXPECT_EQ("w3_z01_n010", Current()) << "the own second request went through";
    EXPECT_EQ("w6_z01_n021", State<oxa::BasicString>("game.last_node"));
}

TEST_F(SndTransitionTest, SoundsPlayOnOnlyFromAnotherWorldIntoTheTwoNodesUnlessForced)
{
    struct Case {
        uint32_t world;
        uint32_t node;
        bool force;
        bool stops;
    };
    // The first request of each case comes from world 6's node: the stored
    // world starts at 0, so the first change counts as from another world.
    const Case cases[] = {
        {6, 11, false, false}, {6, 111, false, false}, {6, 11, true, true}, {6, 12, false, true},
    };
    for (const Case& c : cases) {
        m_Transition->OnActivate();
        m_Transition->ForceStopSound(c.force);
        TakeStops();
        RequestChange(c.world, 6, c.node);
        EXPECT_EQ(c.stops, !TakeStops().empty()) << c.node << (c.force ? " forced" : "");
        EXPECT_FALSE(m_Transition->IsForcingStop() && c.stops);
        Wait(600);
    }
    // From world 6 itself the sounds stop on the way into node 111.
    m_Transition->OnActivate();
    RequestChange(6, 6, 11);
    TakeStops();
    RequestChange(6, 6, 111);
    EXPECT_EQ(std::vector<std::string>{"w6_z06_n111"}, TakeStops());
}

TEST_F(SndTransitionTest, ALaterRequestReplacesTheHeldOneAndInputComesBackOnce)
{
    const int32_t inputOff = InputOff();
    ai::ContextChangeNoLastNodeUpdate(3, 1, 10);
    Wait(300);
    ai::ContextChange(6, 1, 30);
    EXPECT_EQ(inputOff + 1, InputOff());
    Wait(300);
    EXPECT_EQ("w6_z01_n021", Current()) << "the second request restarted the wait";
    Wait(300);
    EXPECT_EQ("w6_z01_n030", Current());
    Wait(32);
    EXPECT_EQ(inputOff, InputOff()) << "one enable for the one disable";
}

TEST_F(SndTransitionTest, AChangeWithoutLastNodeUpdateIsMadeInThatForm)
{
    ai::ContextChangeNoLastNodeUpdate(6, 1, 30);
    Wait(600);
    EXPECT_EQ("w6_z01_n030", Current());
    EXPECT_EQ("", State<oxa::BasicString>("game.last_node"));
}

} // namespace
} // namespace ai_logic_test
