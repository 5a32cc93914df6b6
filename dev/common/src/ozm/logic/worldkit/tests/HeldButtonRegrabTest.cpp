/*
 * Checks that a button still held when a video ends clicks the hotspot again without a new press.
 * A probe connects its click handler to the hotspot and counts the calls, while the test sets the
 * button, the hotspot and what is under the cursor, arms the regrab and steps frame by frame. The
 * click is due on the second frame, once, and only when all three conditions hold.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_worldkit/HeldButtonRegrab.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

class RegrabProbe : public ai::Ai {
public:
    static ai::Ai* Create() { return ai::CreateLogic<RegrabProbe>(); }
    void OnActivate() override
    {
        // OnClick serves ordinary clicks here and is also the handler given to Arm, so both kinds
        // of click raise the same counter.
        ai::AiUserControls::GetInstance().ConnectContextualClick(ai::GeometryGetSignalCursorClick(m_Hotspot), this,
                                                                 &RegrabProbe::OnClick, m_Hotspot,
                                                                 static_cast<ai::AiUserControls::CursorState>(4));
    }
    // As when the lever video has ended.
    void VideoEnded() { m_Regrab.Arm<&RegrabProbe::OnClick>(*this, m_Hotspot); }
    void OnClick(tavik::Resource*, bool& handled, bool& stop)
    {
        ++clicks;
        handled = stop = true;
    }
    int clicks = 0;

private:
    ResPtr m_Hotspot{"w1_z01_n100.grab"};
    ai::HeldButtonRegrab m_Regrab;
};

class HeldButtonRegrabTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n100");
        // Registered before Enter, under the class name that the node's description uses for its
        // logic.
        ai::Ai::RegisterCreator("regrab_probe", &RegrabProbe::Create);
        Describe(ContextTable("w1_z01_n100")
                     .Add("grab", "geometry")
                     .Add("logic", "ai", {{"class", "regrab_probe"}}));
        Enter("w1_z01_n100");
    }
    static RegrabProbe& Probe() { return Logic<RegrabProbe>("w1_z01_n100.logic"); }
};

TEST_F(HeldButtonRegrabTest, OnTheSecondFrameAHeldButtonOverTheEnabledHotspotGrabsOnce)
{
    struct Case {
        const char* name;
        bool held;
        bool enabled;
        bool under;
        int clicks;
    };
    // The first case meets all three conditions and each other case breaks one, so a failure
    // points to the condition that was missed.
    for (const Case& c : {Case{"held over the hotspot", true, true, true, 1}, Case{"button up", false, true, true, 0},
                          Case{"elsewhere", true, true, false, 0}, Case{"hotspot off", true, false, true, 0}}) {
        ResPtr grab("w1_z01_n100.grab");
        ai::HotspotEnable(grab, c.enabled);
        // The square lies straight ahead: the collision manager finds it
        // under the cursor, and tells of it again only when that changes.
        ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
        if (!c.under)
            controls.ContextualClear();
        Play({c.held ? "buttondown 0" : "buttonup 0"});
        RegrabProbe& probe = Probe();
        // Cleared after the input has been played, since the press itself can reach OnClick
        // through the ordinary connection and only regrab clicks are to be counted.
        probe.clicks = 0;
        probe.VideoEnded();
        Step();
        EXPECT_EQ(0, probe.clicks) << c.name << ": not on the first frame";
        Step();
        EXPECT_EQ(c.clicks, probe.clicks) << c.name;
        Run(3);
        EXPECT_EQ(c.clicks, probe.clicks) << c.name << ": once per arming";
        // Lets go of the button so that the next case does not begin with it held.
        Play({"buttonup 0"});
        // Puts back the hotspot that was cleared by hand above, as the next case expects it under
        // the cursor again.
        if (!c.under)
            controls.ContextualEnter(grab.GetPtr());
    }
}

} // namespace
} // namespace ai_bench
