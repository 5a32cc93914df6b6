#include "GuideCeremonyScene.h"

#include <ozm_aisdk/Widget.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

class ZoneThreeRunTest : public GuideCeremonyScene {
protected:
    // The temples of the wind and the water guides, behind node 70's and
    // node 80's doors, with the test's variables at their defaults.
    void DescribeTemple(const std::string& node, int guide)
    {
        const KeyTable keys = {{"m_testPersonalityDoneName", "string", std::string("global.") + kTestDone},
                               {"m_testPersonalityVarName", "string", std::string("global.") + kTestType},
                               {"m_subNodeHotspot", "string", node + ".door"},
                               {"m_guideAtNode", "s8", std::to_string(guide)}};
        Describe(ContextTable(node).Add("door", "geometry").Add("temple", "ai",
                                                                  {{"class", "w4_z03_temple"}, {"init", InitFile(keys).Text()}}));
    }
    static bool DoorOpen(const std::string& node)
    {
        ai::ResPtr door((node + ".door").c_str());
        return ai::GeometryIsEnable(door);
    }
};

// A player who saw every event and used every book: from the podium with
// the shaman, through the ball's click and the scoring, to the water
// guide's cloth and the finale, and on to the water guide's temple, open
// to him while the wind guide's stays shut.
TEST_F(ZoneThreeRunTest, TheCeremonyChoosesTheGuideWhoseTempleThenOpens)
{
    DescribeTemple("w4_z03_n070", 0);
    DescribeTemple("w4_z03_n080", 1);
    for (const auto& [key, name] : PersonalityVariables())
        if (name.rfind("event", 0) == 0 || name.rfind("book", 0) == 0)
            SetFlag("state.personality_test." + name, true);

    Enter("w4_z03_n080");
    EXPECT_FALSE(DoorOpen("w4_z03_n080")) << "no guide before the test";

    Enter(kCeremonyNode);
    ASSERT_TRUE(RunToHoveringBall());
    ASSERT_TRUE(ClickDirect(N("h_boule")).handled);
    ASSERT_TRUE(RunUntil([] { return Variable<bool>(std::string("global.") + kTestDone); }, 200));
    EXPECT_EQ(ai::PersonalityResult::TYPE_WATER, Ceremony().GetPersonalityType());
    EXPECT_EQ(1, Variable<int8_t>(std::string("global.") + kTestType));
    EXPECT_EQ(5, Variable<uint8_t>("global.state.personality_test.fate"));
    EXPECT_EQ(3, Variable<uint8_t>("global.state.personality_test.head"));
    ASSERT_TRUE(RunUntil([] { return Playing("watercine.states.cine"); }, 2000));
    ai::ResPtr journal("global.bar.journal");
    ASSERT_TRUE(RunUntil([&] { return ai::WidgetButtonIsFlashing(journal); }, 400));
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(std::string("global.") + kShamanHotel); }, 2000));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    EXPECT_TRUE(Enabled("h80"));

    Enter("w4_z03_n080");
    EXPECT_TRUE(DoorOpen("w4_z03_n080"));
    Enter("w4_z03_n070");
    EXPECT_FALSE(DoorOpen("w4_z03_n070"));
    Enter(kCeremonyNode);
    EXPECT_FALSE(Visible("sphere"));
    EXPECT_EQ(0u, Ceremony().GetMarkerCount()) << "the podium is the normal one";
}

} // namespace
} // namespace ai_bench
