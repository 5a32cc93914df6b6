/*
 * Tests work tied to a node's arrival, connections made disabled, a video played on a panel, and
 * values read as floats. A small logic class counts the calls it receives; the tests fire a signal
 * by hand or step the bench, then compare the counters. Pause and resume are called on the node
 * directly, to show how its connections come through them.
 */
#include <ozm_ai_testbench/Bench.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/NodeArrival.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <base/Vector3.h>

#include <cmath>
#include <limits>

namespace ai_bench {
namespace {

class Arrivals : public ai::Ai {
public:
    void Arrive() { ++m_arrivals; }
    void OnFrame(uint32_t, uint32_t) { ++m_frames; }
    // Adds up the user data instead of counting, so the total shows both that the call came and
    // that the 7 arrived with it.
    void OnFrameWith(uint32_t, uint32_t, uint32_t value) { m_values += value; }

    int m_arrivals = 0;
    int m_frames = 0;
    uint32_t m_values = 0;
    ai::NodeArrival m_arrival;
};

class ConnectionsTest : public Bench {};

TEST_F(ConnectionsTest, ArrivalWorkRunsOnlyForItsOwnNodeOnceHoweverOftenConnected)
{
    Arrivals node;
    node.m_arrival.Connect<&Arrivals::Arrive>(node, 2, 6, 170);
    node.m_arrival.Connect<&Arrivals::Arrive>(node, 2, 6, 170);
    ai::ContextGetSignalActivate()(2, 6, 170);
    // This signal and the next two each differ from the connected (2, 6, 170) in one number, so a
    // match that ignored any of the three would raise the count.
    ai::ContextGetSignalActivate()(2, 6, 171);
    ai::ContextGetSignalActivate()(2, 5, 170);
    ai::ContextGetSignalActivate()(3, 6, 170);
    EXPECT_EQ(1, node.m_arrivals);
    // A pause holds the arrival back; the resume gives it back.
    node.ResPause();
    // Of this signal and the one after the resume just one may count, taking the total from 1 to
    // 2.
    ai::ContextGetSignalActivate()(2, 6, 170);
    node.ResResume();
    ai::ContextGetSignalActivate()(2, 6, 170);
    EXPECT_EQ(2, node.m_arrivals);
}

TEST_F(ConnectionsTest, AConnectionMadeDisabledWaitsForItsEnablingAndAPauseKeepsItDisabled)
{
    Arrivals node;
    ai::ConnectDisabled(node, ai::EngineGetSignalDoFrame(), &node, &Arrivals::OnFrame, 5);
    ai::ConnectWithUserDataDisabled(node, ai::EngineGetSignalDoFrame(), &node, &Arrivals::OnFrameWith, 7u);
    Step();
    // A resume that enabled all of the node's connections would make the next Step call both
    // handlers.
    node.ResPause();
    node.ResResume();
    Step();
    EXPECT_EQ(0, node.m_frames);
    EXPECT_EQ(0u, node.m_values);
    node.EnableConnection(ai::EngineGetSignalDoFrame(), &node, &Arrivals::OnFrame);
    node.EnableUserDataConnection(ai::EngineGetSignalDoFrame(), &node, &Arrivals::OnFrameWith);
    Step();
    EXPECT_EQ(1, node.m_frames);
    EXPECT_EQ(7u, node.m_values);
    // Made disabled again over the enabled one: still one connection, off.
    ai::ConnectDisabled(node, ai::EngineGetSignalDoFrame(), &node, &Arrivals::OnFrame, 5);
    // The connection is off for this frame, so m_frames stays at 1. The enabling below raises it
    // to 2 and not 3, which shows that no second connection was added.
    Step();
    node.EnableConnection(ai::EngineGetSignalDoFrame(), &node, &Arrivals::OnFrame);
    Step();
    EXPECT_EQ(2, node.m_frames);
}

TEST_F(ConnectionsTest, PlayingOnAPanelShowsTheVideoAndPlaysItFromItsStart)
{
    Describe(ContextTable("global").Add("panel", "panel", {{"states", "idle:4 walk:6"}}));
    ai::ResPtr panel("global.panel");
    ai::ResPtr walk("global.panel.states.walk");
    // Moves the video off its start first, so that frame 1 below proves PlayOnPanel started it
    // over.
    ai::VideoGoto(walk, 4);
    ai::PlayOnPanel(panel, walk);
    EXPECT_TRUE(ai::VideoIsPlaying(walk));
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(walk));
    EXPECT_EQ(walk.GetPtr(), panel.Cast<tavik::PanelResource>()->GetCurrentState());
}

TEST_F(ConnectionsTest, OnlyFloatAndDoubleValuesReadAsFloats)
{
    float out = -1.0f;
    EXPECT_TRUE(ai::InterpolatedFloat(ozm_base::Any(2.5f), out));
    EXPECT_EQ(2.5f, out);
    EXPECT_TRUE(ai::InterpolatedFloat(ozm_base::Any(0.25), out));
    EXPECT_EQ(0.25f, out);
    // 1.0e300 does not fit a float, and a plain cast of it would be undefined behaviour.
    EXPECT_TRUE(ai::InterpolatedFloat(ozm_base::Any(1.0e300), out));
    EXPECT_EQ(std::numeric_limits<float>::max(), out);
    EXPECT_TRUE(ai::InterpolatedFloat(ozm_base::Any(std::numeric_limits<double>::quiet_NaN()), out));
    EXPECT_TRUE(std::isnan(out));
    // A marker that shows in the last check that none of the refused values touched out.
    out = -1.0f;
    EXPECT_FALSE(ai::InterpolatedFloat(ozm_base::Any(oxa::Vector3(1, 2, 3)), out));
    EXPECT_FALSE(ai::InterpolatedFloat(ozm_base::Any(), out));
    // Whole numbers are refused too; they are not converted.
    EXPECT_FALSE(ai::InterpolatedFloat(ozm_base::Any(7u), out));
    EXPECT_EQ(-1.0f, out);
}

} // namespace
} // namespace ai_bench
