/*
 * Checks how an ai::AiFader moves the alpha of the resources in its list between two values while
 * the world runs frames of 100 ms. Tests list one or both of two squares by handle and read the
 * alpha straight from the geometry, so the results show what the frames did and not what the fader
 * says of itself. A listener connected in SetUp collects the name passed with each end signal,
 * which lets the tests check order, count and silence.
 */
#include "world/Listener.h"
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiFader.h>

#include <ozm_tavik/CursorRenderer.h>

namespace ai_logic_test {
namespace {

class ResourceFaderTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        // The panel starts at alpha 0.25, the value by which the tests tell an untouched panel
        // from a faded one.
        m_Panel = Square("panel");
        m_Frame = Square("frame");
        m_Fader.m_signalFadeEnd.Connect(m_Ended);
    }
    void Fade100ms(uint32_t frames)
    {
        for (uint32_t i = 0; i < frames; ++i)
            Frame(100);
    }
    static float CursorAlpha() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetCursorRenderer()->GetAlpha(); }

    ai::AiFader m_Fader;
    BlendGeometry* m_Panel = nullptr;
    BlendGeometry* m_Frame = nullptr;
    ai::ResPtr m_PanelHandle{"global.panel"};
    ai::ResPtr m_FrameHandle{"global.frame"};
    std::vector<std::string> m_Ends;
    // Declared after m_Fader and m_Ends, so it is destroyed before both of them; the lambda writes
    // into m_Ends through this.
    FunctionListener<ai::ResPtr&> m_Ended{[this](ai::ResPtr& resource) { m_Ends.emplace_back(resource.GetName()); }};
};

TEST_F(ResourceFaderTest, ResourcesFadeLinearlyAndEachIsToldOfTheEnd)
{
    m_Fader.AddResource(m_PanelHandle);
    m_Fader.AddResource(m_FrameHandle);
    m_Fader.SetFading(0.5f, 1.0f, 0.0f);
    m_Fader.Start();
    EXPECT_TRUE(m_Fader.IsFading());
    Fade100ms(2);
    // The fade takes 0.5 s from 1.0 to 0.0: after 200 ms two fifths are gone, 1.0 - 0.4 = 0.6.
    EXPECT_FLOAT_EQ(0.6f, m_Panel->m_Alpha);
    EXPECT_FLOAT_EQ(0.6f, m_Frame->m_Alpha);
    EXPECT_TRUE(m_Ends.empty());
    Fade100ms(3);
    EXPECT_FLOAT_EQ(0.0f, m_Panel->m_Alpha);
    EXPECT_FLOAT_EQ(0.0f, m_Frame->m_Alpha);
    EXPECT_EQ((Lines{"global.panel", "global.frame"}), m_Ends);
    EXPECT_FALSE(m_Fader.IsFading());

    // Idle: frames change nothing; the list stays for the next start.
    m_Panel->m_Alpha = 0.3f;
    Fade100ms(2);
    EXPECT_FLOAT_EQ(0.3f, m_Panel->m_Alpha);
    EXPECT_EQ(2u, m_Fader.GetResources().size());
}

TEST_F(ResourceFaderTest, ADurationOfZeroEndsAtTheFirstFrameAndFadeReplacesTheList)
{
    m_Fader.AddResource(m_PanelHandle);
    m_Fader.Fade(m_FrameHandle, 0.0f, 0.0f, 0.75f);
    Fade100ms(1);
    EXPECT_FLOAT_EQ(0.75f, m_Frame->m_Alpha);
    EXPECT_FLOAT_EQ(0.25f, m_Panel->m_Alpha) << "Fade empties the list first";
    EXPECT_EQ(Lines{"global.frame"}, m_Ends);
}

TEST_F(ResourceFaderTest, PauseHoldsAndResumesStopEndsSilently)
{
    // Not fading: pausing and resuming start nothing.
    m_Fader.AddResource(m_PanelHandle);
    m_Fader.SetFading(1.0f, 0.0f, 1.0f);
    m_Fader.Pause(false);
    Fade100ms(1);
    EXPECT_FLOAT_EQ(0.25f, m_Panel->m_Alpha);

    m_Fader.Start();
    Fade100ms(2);
    EXPECT_FLOAT_EQ(0.2f, m_Panel->m_Alpha);
    m_Fader.Pause(true);
    Fade100ms(3);
    EXPECT_FLOAT_EQ(0.2f, m_Panel->m_Alpha);
    EXPECT_TRUE(m_Fader.IsFading());
    m_Fader.Pause(false);
    Fade100ms(1);
    EXPECT_FLOAT_EQ(0.3f, m_Panel->m_Alpha) << "elapsed runs on from where it stopped";

    m_Fader.Stop();
    Fade100ms(10);
    EXPECT_FLOAT_EQ(0.3f, m_Panel->m_Alpha);
    EXPECT_TRUE(m_Ends.empty());
    EXPECT_FALSE(m_Fader.IsFading());
}

TEST_F(ResourceFaderTest, TheCursorFadesOncePerListedResource)
{
    m_Fader.SetIsFadingCursor(true);
    m_Fader.SetFading(0.2f, 0.0f, 0.5f);
    m_Fader.Start();
    Fade100ms(5);
    EXPECT_FLOAT_EQ(1.0f, CursorAlpha()) << "an empty list applies nothing";
    EXPECT_TRUE(m_Fader.IsFading()) << "and never ends";

    m_Fader.AddResource(m_PanelHandle);
    // The frames run against the empty list do not shorten this fade: 100 of 200 ms give half of
    // 0.5, which is 0.25.
    m_Fader.Start();
    Fade100ms(1);
    EXPECT_FLOAT_EQ(0.25f, CursorAlpha());
    Fade100ms(1);
    EXPECT_FLOAT_EQ(0.5f, CursorAlpha());
    EXPECT_FLOAT_EQ(0.25f, m_Panel->m_Alpha) << "the resource itself is left alone";
    EXPECT_EQ(Lines{"global.panel"}, m_Ends);
}

TEST_F(ResourceFaderTest, AListenerOfTheEndMayRestartTheFaderWithOtherResources)
{
    // Restarting from the end's signal replaces the list being walked,
    // and with it the handle being told (AddressSanitizer watches).
    bool restarted = false;
    FunctionListener<ai::ResPtr&> restart([&](ai::ResPtr&) {
        // std::exchange returns the old value, so only the first end restarts the fader; otherwise
        // the frame's own end would start the fade again. The second panel entry gets no signal,
        // since the list is replaced while the first one is being told.
        if (!std::exchange(restarted, true))
            m_Fader.Fade(m_FrameHandle, 0.1f, 1.0f, 0.0f);
    });
    m_Fader.m_signalFadeEnd.Connect(restart);
    m_Fader.AddResource(m_PanelHandle);
    m_Fader.AddResource(m_PanelHandle);
    m_Fader.SetFading(0.1f, 0.0f, 1.0f);
    m_Fader.Start();
    Fade100ms(1);
    Fade100ms(1);
    EXPECT_FLOAT_EQ(0.0f, m_Frame->m_Alpha);
    EXPECT_EQ((Lines{"global.panel", "global.frame"}), m_Ends);
}

TEST_F(ResourceFaderTest, ACopyFadesOnItsOwn)
{
    m_Fader.AddResource(m_PanelHandle);
    m_Fader.SetFading(0.4f, 0.0f, 0.4f);
    m_Fader.Start();
    Fade100ms(1);
    ai::AiFader copy(m_Fader);
    m_Fader.Stop();
    Fade100ms(1);
    // 0.2 is 200 of 400 ms: the copy took over the 100 ms already elapsed and kept going after the
    // original stopped.
    EXPECT_FLOAT_EQ(0.2f, m_Panel->m_Alpha);
    EXPECT_TRUE(copy.IsFading());
    EXPECT_TRUE(m_Ends.empty()) << "the copy's signal has listeners of its own";
}

} // namespace
} // namespace ai_logic_test
