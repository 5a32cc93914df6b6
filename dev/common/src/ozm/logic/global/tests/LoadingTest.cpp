#include "FlowWorld.h"
#include "world/Listener.h"

#include <ozm_ai_global/AiLoading.h>

#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/WindowManager.h>

namespace ai_logic_test {
namespace {

using ai::AiLoading;
using ai::AiOptionsManager;

// The icon "global.icon" with the loading object held as the global
// context would hold it, the options at animation level 1, and a node of
// world 3 to travel to.
class LoadingTest : public FlowWorld {
protected:
    void SetUp() override
    {
        FlowWorld::SetUp();
        AddNode(3, 1, 10);
        Add(new tavik::Button(), "icon");
        m_Options.SetAnimationLevel(AiOptionsManager::eAnimationLevel(1));
        Enter();
        m_Loading = Make<AiLoading>("m_loadingIcon(string, global.icon)\n");
        ai::WidgetVisible(m_Icon, true);
        m_Loading->OnActivate();
    }
    void TearDown() override
    {
        m_Loading.reset();
        FlowWorld::TearDown();
        tavik::WindowManager::DestroySingletonInstance();
    }
    bool Shown() const { return ai::WidgetIsVisible(m_Icon); }
    float Alpha() const { return ai::WidgetGetAlpha(m_Icon); }

    AiOptionsManager m_Options;
    std::unique_ptr<AiLoading> m_Loading;
    ai::ResPtr m_Icon{"global.icon"};
};

TEST_F(LoadingTest, TheIconFadesInForAChangeAndOutOnceTheNodeIsActiveThenHides)
{
    EXPECT_FALSE(Shown()) << "hidden at activation";
    float before = 0.0f;
    {
        // Held back for now, so that the fade in can be watched.
        FunctionListener<uint32_t, uint32_t, uint32_t, bool&, bool> refuse(
            [](uint32_t, uint32_t, uint32_t, bool& allowed, bool) { allowed = false; });
        ai::ContextGetSignalRequestChange().Connect(refuse);
        ai::ContextChange(3, 1, 10);
        EXPECT_TRUE(Shown());
        Frame(100);
        Frame(100);
        before = Alpha();
        EXPECT_GT(before, 0.0f);
        EXPECT_LT(before, 1.0f);
        // A second request while fading in does not start over.
        ai::ContextChange(3, 1, 10);
        EXPECT_FLOAT_EQ(before, Alpha());
    }
    // The activation stops the fade in and fades out from full alpha.
    ai::ContextChange(3, 1, 10);
    Frame(100);
    EXPECT_EQ("w3_z01_n010", std::string(Manager()->GetCurrentContext()->GetName()));
    EXPECT_GT(Alpha(), before);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(Shown());
    Wait(700);
    EXPECT_FLOAT_EQ(0.0f, Alpha());
    EXPECT_FALSE(Shown()) << "hidden, not merely transparent";
}

TEST_F(LoadingTest, AFadedInIconStaysUp)
{
    // A change that someone refuses: the icon is shown all the same.
    FunctionListener<uint32_t, uint32_t, uint32_t, bool&, bool> refuse(
        [](uint32_t, uint32_t, uint32_t, bool& allowed, bool) { allowed = false; });
    ai::ContextGetSignalRequestChange().Connect(refuse);
    ai::ContextChange(3, 1, 10);
    Frame(100);
    Frame(100);
    Frame(100);
    Frame(100);
    Frame(100);
    Frame(100);
    EXPECT_FLOAT_EQ(1.0f, Alpha());
    EXPECT_TRUE(Shown());
}

TEST_F(LoadingTest, WorldSixAndOtherAnimationLevelsShowNothing)
{
    ai::ContextChange(6, 1, 30);
    EXPECT_FALSE(Shown());
    Manager()->Update();
    EXPECT_FALSE(Shown()) << "a world-6 activation leaves it alone";

    for (uint32_t level : {0u, 2u, 3u}) {
        m_Options.SetAnimationLevel(AiOptionsManager::eAnimationLevel(level));
        ai::ContextChange(3, 1, 10);
        Manager()->Update();
        EXPECT_FALSE(Shown()) << level;
        Enter();
    }
}

} // namespace
} // namespace ai_logic_test
