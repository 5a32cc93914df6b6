#include "DialLeverScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_dial_levers.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

class DialLeverTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        MakeStandardGlobal(*this, dial::kAway);
        ai::InitAi_w3();
        Describe(ContextTable("global").Add("sound.decrinque", "sound"));
        Describe(ContextTable(dial::kAway).Add("floor", "geometry"));
        for (const char* node : {dial::kDial6, dial::kDial1, dial::kFallBack})
            Describe(dial::LeverNode(node, node));
    }
    template <class T>
    T& EnterLever(const std::string& node)
    {
        Enter(node);
        m_node = node;
        return Logic<T>(At("logic"));
    }
    std::string At(const std::string& name) const { return dial::In(m_node, name); }
    ResPtr Rail() const { return ResPtr(At("rail").c_str()); }
    void Grab() const { ClickDirect(At("hotspot")); }
    void Move(float position) const
    {
        ResPtr rail = Rail();
        ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), position);
    }
    void Release(float position) const
    {
        ResPtr rail = Rail();
        ai::CursorGetSignalRailReleased(rail).Emit(rail.GetPtr(), position);
    }
    void AtLastVertex() const
    {
        ResPtr rail = Rail();
        const uint32_t last = ai::CursorRailGetNumberOfVertices(rail) - 1;
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), last, 1.0f);
    }
    uint32_t Shown(const std::string& video) const { return ai::VideoGetCurrentFrame(ResPtr(At(video).c_str())); }
    bool Playing(const std::string& video) const { return ai::VideoIsPlaying(ResPtr(At(video).c_str())); }
    bool HotspotOn() const
    {
        ResPtr hotspot(At("hotspot").c_str());
        return ai::GeometryIsEnable(hotspot);
    }
    float RangeTop() const
    {
        float low = 0.0f;
        float high = 0.0f;
        ai::CursorRailGetRange(Rail(), low, high);
        return high;
    }
    bool SettleLever() const
    {
        return const_cast<DialLeverTest*>(this)->RunUntil([this] { return !Playing("lever_video"); }, 400);
    }

    std::string m_node;
};

TEST_F(DialLeverTest, EachReadsItsKeysInOrder)
{
    for (const char* node : {dial::kDial6, dial::kDial1, dial::kFallBack}) {
        ai::Ai& logic = EnterLever<ai::Ai>(node);
        KeyLog log;
        ReadInit(logic, InitFile(dial::LeverKeys(node)).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(dial::LeverKeys(node))) << node;
    }
}

// Pulled to the rail's last vertex the lever lets go by itself, finishes
// its travel with the dial turning, and afterwards moves only a tenth of
// its rail; leaving then lets the dial's spring go with its sound, once.
TEST_F(DialLeverTest, AFullPullTurnsTheDialAndShortensTheRail)
{
    auto& lever = EnterLever<ai::w3_z06_n071>(dial::kDial6);
    Grab();
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail()));
    Move(1.0f);
    EXPECT_EQ(42u, Shown("lever_video"));
    AtLastVertex();
    EXPECT_TRUE(lever.IsLeverAtEnd());
    EXPECT_FALSE(ai::CursorRailIsGrabbed(Rail()));
    Release(1.0f);
    EXPECT_TRUE(Playing("lever_video"));
    EXPECT_TRUE(Playing("dial_video"));
    EXPECT_FALSE(HotspotOn());
    ASSERT_TRUE(SettleLever());
    EXPECT_TRUE(HotspotOn());
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Rail()));
    EXPECT_FLOAT_EQ(0.1f, RangeTop());
    Enter(dial::kAway);
    EXPECT_EQ(1u, SoundInstances("global.sound.decrinque"));
}

// Let go short of the end the lever plays back to rest; let go at rest
// nothing happens; let go at 0.99, which shows the end frame without the
// last vertex, the lever still finishes with the dial, but the rail keeps
// its travel and leaving is silent.
TEST_F(DialLeverTest, ReleasesShortOfTheEndPlayTheLeverBack)
{
    auto& lever = EnterLever<ai::w3_z06_n071>(dial::kDial6);
    Grab();
    Move(0.0f);
    Release(0.0f);
    EXPECT_TRUE(HotspotOn());
    EXPECT_FALSE(Playing("lever_video"));

    Grab();
    Move(0.5f);
    const uint32_t frame = Shown("lever_video");
    EXPECT_GT(frame, 1u);
    EXPECT_LT(frame, 42u);
    Release(0.5f);
    EXPECT_TRUE(Playing("lever_video"));
    EXPECT_FALSE(Playing("dial_video"));
    EXPECT_FALSE(HotspotOn());
    ASSERT_TRUE(SettleLever());
    EXPECT_EQ(1u, Shown("lever_video"));
    EXPECT_TRUE(HotspotOn());

    Grab();
    Move(0.99f);
    Release(0.99f);
    EXPECT_TRUE(Playing("dial_video"));
    EXPECT_FALSE(lever.IsLeverAtEnd());
    ASSERT_TRUE(SettleLever());
    EXPECT_FLOAT_EQ(1.0f, RangeTop());
    Enter(dial::kAway);
    EXPECT_EQ(0u, SoundInstances("global.sound.decrinque"));
}

// Zone 6's lever starts every activation with the pull undone; zone 1's
// keeps a completed pull.
TEST_F(DialLeverTest, OnlyZoneSixClearsACompletedPullOnActivation)
{
    auto& six = EnterLever<ai::w3_z06_n071>(dial::kDial6);
    Grab();
    AtLastVertex();
    six.OnActivate();
    EXPECT_FALSE(six.IsLeverAtEnd());

    auto& one = EnterLever<ai::w3_z01_n251>(dial::kDial1);
    Grab();
    AtLastVertex();
    one.OnActivate();
    EXPECT_TRUE(one.IsLeverAtEnd());
}

// The lever that falls back moves a tenth of its rail over its whole video
// and always plays back to rest.
TEST_F(DialLeverTest, TheShortLeverAlwaysFallsBack)
{
    EnterLever<ai::w3_z01_n252>(dial::kFallBack);
    EXPECT_FLOAT_EQ(0.1f, RangeTop());
    Grab();
    Move(1.0f);
    EXPECT_EQ(dial::kLeverFrames, Shown("lever_video"));
    Release(1.0f);
    EXPECT_FALSE(HotspotOn());
    ASSERT_TRUE(SettleLever());
    EXPECT_EQ(1u, Shown("lever_video"));
    EXPECT_TRUE(HotspotOn());
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Rail()));
    Release(0.0f);
    EXPECT_TRUE(HotspotOn());
}

} // namespace
} // namespace ai_bench
