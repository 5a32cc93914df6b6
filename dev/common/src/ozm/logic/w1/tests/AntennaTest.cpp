/*
 * Plays the antenna puzzle through clicks and checks its order: the button raises the antenna, the
 * lever opens it once it is up, and the loop video follows. The fixture describes the global
 * variable and the node, and EnterAntenna enters that node and hands back its logic. The second
 * test leaves at two different moments to show which progress survives. Panel states are compared
 * by resource pointer, so the expected video must be the very one the panel shows.
 */
#include "ObservatoryNodes.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z02.h>

#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Antenna = ai::w1_z02_n120;
using observatory::AntennaKeys;

constexpr const char* kAntennaNode = "w1_z02_n120";
const std::string kAntennaAt = std::string(kAntennaNode) + ".";
const char kActivated[] = "global.state.antenna_puzzle.is_activated";

class AntennaTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z02_n110");
        ai::InitAi_w1();
        // The variable is described without a value; the node sets it when the lever opens the
        // antenna, and a later visit finds it there.
        Describe(ContextTable("global").Add("state.antenna_puzzle.is_activated", "variable", {{"type", "bool"}}));
        Describe(observatory::AntennaNode());
    }
    Antenna& EnterAntenna()
    {
        Enter(kAntennaNode);
        return Logic<Antenna>(kAntennaAt + "zlogic");
    }
    static tavik::Resource* AntennaState()
    {
        return ResPtr((kAntennaAt + "antenna").c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    static tavik::Resource* Video(const std::string& name) { return ResPtr((kAntennaAt + name).c_str()).GetPtr(); }
};

TEST_F(AntennaTest, TheButtonRaisesTheAntennaAndTheLeverThenOpensIt)
{
    // The log has to exist before the node is entered, because the keys are read while the node
    // loads.
    KeyLog log;
    const Antenna& antenna = EnterAntenna();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(AntennaKeys()));
    EXPECT_FALSE(ClickDirect(kAntennaAt + "lever").handled) << "the lever waits for the antenna";
    EXPECT_TRUE(ClickDirect(kAntennaAt + "button").handled);
    EXPECT_EQ(Video("antenna.states.raise"), AntennaState());
    EXPECT_FALSE(ClickDirect(kAntennaAt + "button").handled);
    EXPECT_FALSE(ClickDirect(kAntennaAt + "lever").handled);
    ASSERT_TRUE(
        RunUntil([] { return !ai::VideoIsPlaying(ResPtr((kAntennaAt + "antenna.states.raise").c_str())); }, 200));
    // One more step after the raise video stops gives the node an update in which to notice it,
    // before the lever is expected to answer.
    Step();
    EXPECT_TRUE(ClickDirect(kAntennaAt + "lever").handled);
    EXPECT_TRUE(antenna.IsActivated());
    EXPECT_TRUE(Variable<bool>(kActivated));
    EXPECT_EQ(Video("antenna.states.open"), AntennaState());
    ASSERT_TRUE(RunUntil([] { return AntennaState() == Video("antenna.states.loop"); }, 200));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr((kAntennaAt + "antenna.states.loop").c_str())));
    EXPECT_FALSE(ClickDirect(kAntennaAt + "lever").handled);
}

TEST_F(AntennaTest, LeavingWhileItRisesStartsOverButLeavingWhileItOpensKeepsItActivated)
{
    EnterAntenna();
    ClickDirect(kAntennaAt + "button");
    // A few steps put the departure in the middle of the raise, before the lever could be used.
    Run(3);
    Enter("w1_z02_n110");
    EnterAntenna();
    EXPECT_TRUE(ClickDirect(kAntennaAt + "button").handled) << "still not activated";
    ASSERT_TRUE(
        RunUntil([] { return !ai::VideoIsPlaying(ResPtr((kAntennaAt + "antenna.states.raise").c_str())); }, 200));
    Step();
    ClickDirect(kAntennaAt + "lever");
    Run(3);
    Enter("w1_z02_n110");
    const Antenna& antenna = EnterAntenna();
    EXPECT_TRUE(antenna.IsActivated());
    EXPECT_EQ(Video("antenna.states.loop"), AntennaState());
    // No click on the button happens in this visit, so the pressed frame must have been set on
    // entry from the saved activation.
    EXPECT_EQ(5u, ai::VideoGetCurrentFrame(ResPtr((kAntennaAt + "button.states.down").c_str())))
        << "the button shows pressed";
    EXPECT_FALSE(ClickDirect(kAntennaAt + "button").handled);
    EXPECT_FALSE(ClickDirect(kAntennaAt + "lever").handled);
}

} // namespace
} // namespace ai_bench
