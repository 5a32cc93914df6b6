#include "world/FuzzSeed.h"
#include "world/Listener.h"
#include "world/ServiceWorld.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/ScreenEffect.h>

#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/GrabEffect.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>
#include <base/Vector2.h>

#include <test_support/DebuggerCapture.h>

#include <filesystem>
#include <string>

namespace ai_logic_test {
namespace {

using ai::AiTransitionFade;
using tavik::GrabEffect;

constexpr char kInit[] = "m_fadingTime(f32, 100)\n";

// The node-flow fuzzer's input for the fade: its class (the eighth), the
// init file, a zero byte, then the last node's text. With OXA_SEED_DIR set
// the test writes it there.
void KeepSeed(const std::string& init, const std::string& lastNode)
{
    KeepFuzzSeed("transition_fade.bin", std::string(1, '\x07') + init + std::string(1, '\0') + lastNode);
}

// The cross-fade as the global context makes it, with a fading time of
// 100 ms, over the rendering module of the recording back end: its grab
// effect copies the back buffer for real, so a change of node grabs its
// picture in the frame that carries the change out. The node w6_z01_n021 is
// entered first and its own fade run out.
class TransitionFadeTest : public ServiceWorld {
protected:
    void SetUp() override
    {
        ServiceWorld::SetUp();
        ai::AfxGrabGetSignalGrab().Connect(m_OnGrab);
    }

    AiTransitionFade& Start(const std::string& init = kInit)
    {
        AiTransitionFade& fade = MakeService<AiTransitionFade>("transition_fade", init);
        // The first node, entered before any frame, shows without a fade.
        Enter();
        Frame(16);
        Frames(4);
        m_Grabs = 0;
        m_Baseline = DisableCount();
        return fade;
    }
    // A change asked for now; the next frame grabs and changes.
    static void Request(uint16_t node = 30)
    {
        Manager()->ContextChange(tavik::ContextIdentifier(6, 1, node));
    }
    static bool Resume(bool allowed = true)
    {
        ai::ContextGetSignalRequestResume().Emit(6, 1, 30, allowed);
        return allowed;
    }
    // The current node paused behind the sub-node w6_z01_n031, the change's
    // fade run out.
    void PauseInto31()
    {
        Manager()->ContextPause();
        Request(31);
        Frames(5);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(40);
    }
    static void Centre(bool centred)
    {
        tavik::CCursorManager::GetSingletonInstance()->SetPosition(centred ? oxa::Vector2(0.5f, 0.55f)
                                                                           : oxa::Vector2(0.2f, 0.3f));
    }

    static tavik::CrossFader& Fader() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetCrossFader(); }
    static GrabEffect& Grab() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetGrabEffect(); }
    static int32_t DisableCount() { return tavik::InputManager::GetSingletonInstance()->GetDisableCount(); }
    // How many input disables the fade holds.
    int32_t Held() const { return DisableCount() - m_Baseline; }

    int m_Grabs = 0;
    int32_t m_Baseline = 0;
    ai_test::FunctionListener<orvo::Texture*> m_OnGrab{[this](orvo::Texture*) { ++m_Grabs; }};
};

TEST_F(TransitionFadeTest, AChangeOfNodeFadesItsPictureOutAfterTheActivationWithTheInputOff)
{
    KeepSeed(kInit, "w6_z01_n030");
    AiTransitionFade& fade = Start();
    EXPECT_EQ(&fade, &AiTransitionFade::GetInstance());
    EXPECT_EQ(100.0f, Fader().GetInterpolationTime());

    // Armed by nothing yet: a picture or a fade's end that no request began
    // changes nothing.
    const oxa::RefPtr<orvo::Texture> stray(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    ai::AfxGrabGetSignalGrab().Emit(stray.Get());
    Frame(16);
    ai::AfxCrossFaderGetSignalFadeFinished().Emit();
    EXPECT_EQ(0, Held());
    EXPECT_FALSE(Fader().IsFading());
    m_Grabs = 0;

    Request();
    EXPECT_EQ(GrabEffect::GRAB_FULL_VIEWPORT, Grab().GetGrabType()) << "the cursor is centred";
    Frame(16); // the picture, then the new node
    EXPECT_EQ(1, m_Grabs);
    // The fade's disable beside the one the input manager keeps until the
    // frame after the activation.
    EXPECT_EQ(2, Held());
    EXPECT_FALSE(Fader().IsFading()) << "the fade waits for the frame after the activation";
    Frame(16);
    EXPECT_TRUE(Fader().IsFading());
    EXPECT_EQ(1, Held());
    Frame(40);
    EXPECT_TRUE(Fader().IsFading());
    EXPECT_EQ(1, Held()) << "the input stays off while the picture fades";
    Frames(3);
    EXPECT_FALSE(Fader().IsFading());
    EXPECT_EQ(0, Held());
    EXPECT_EQ(1, m_Grabs) << "one picture per change";

    // Off the centre too the picture is taken before the hand is drawn: the
    // new node's hand, wherever it goes, is the only one over the fade.
    Centre(false);
    Request(21);
    EXPECT_EQ(GrabEffect::GRAB_FULL_VIEWPORT, Grab().GetGrabType());
    Frame(16);
    Frame(16);
    EXPECT_EQ(2, m_Grabs);
    EXPECT_EQ(1, Held());
    Frames(3);
    EXPECT_EQ(0, Held());
}

TEST_F(TransitionFadeTest, TheGamesFirstNodeHasNoPictureToFadeFromAndShowsAsItIs)
{
    MakeService<AiTransitionFade>("transition_fade", kInit);
    // Asked for and activated before the first frame, as the game's first
    // node is: no picture precedes its first frame.
    Enter();
    Frame(16);
    EXPECT_FALSE(Fader().IsFading()) << "nothing to fade from";
    Frames(4);
    EXPECT_FALSE(Fader().IsFading()) << "the node's own picture is not laid over it";
    m_Baseline = DisableCount();

    // The next change fades as ever.
    m_Grabs = 0;
    Request();
    Frame(16);
    Frame(16);
    EXPECT_EQ(1, m_Grabs);
    EXPECT_TRUE(Fader().IsFading());
    EXPECT_EQ(1, Held());
    Frames(4);
    EXPECT_FALSE(Fader().IsFading());
    EXPECT_EQ(0, Held());
}

TEST_F(TransitionFadeTest, TheOptionSwitchesTheFadeOfChangesOnlyAndTheAmuletKeepsItOff)
{
    AiTransitionFade& fade = Start();
    fade.DisableFade();
    PauseInto31();
    EXPECT_EQ(0, m_Grabs);
    EXPECT_FALSE(Fader().IsFading()) << "the activation alone starts nothing";
    // A resume still fades.
    Manager()->ContextResume();
    EXPECT_EQ(GrabEffect::GRAB_FULL_VIEWPORT, Grab().GetGrabType());
    Frame(16);
    EXPECT_EQ(1, m_Grabs);
    Frame(16);
    EXPECT_TRUE(Fader().IsFading());
    EXPECT_EQ(1, Held());
    Frames(3);
    EXPECT_EQ(0, Held());

    fade.EnableFade();
    ai::AiAmuletManager& amulet = MakeService<ai::AiAmuletManager>("amulet_manager", "");
    amulet.SetIsInAmulet(true);
    m_Grabs = 0;
    Request(30);
    Frames(4);
    EXPECT_EQ(0, m_Grabs) << "no fade into or out of the amulet";
    EXPECT_FALSE(Fader().IsFading());
    EXPECT_EQ(0, Held());
    amulet.SetIsInAmulet(false);
    Request(21);
    Frame(16);
    Frame(16);
    EXPECT_EQ(1, m_Grabs);
    EXPECT_EQ(1, Held());
    Frames(3);
    EXPECT_EQ(0, Held());
}

TEST_F(TransitionFadeTest, AResumeFadesOnlyWhenItGoesAheadWithTheGrabOfTheHiddenNodeFlag)
{
    struct Case {
        bool allowed;
        bool hide;
        int grabs;
        GrabEffect::GrabType type;
    };
    for (const Case& c : {Case{false, false, 0, GrabEffect::GRAB_CHAIN}, Case{false, true, 0, GrabEffect::GRAB_CHAIN},
                          Case{true, false, 1, GrabEffect::GRAB_FULL_VIEWPORT},
                          Case{true, true, 1, GrabEffect::GRAB_FULL_VIEWPORT}}) {
        SCOPED_TRACE(testing::Message() << "allowed " << c.allowed << ", hide " << c.hide);
        AiTransitionFade fade;
        fade.OnActivate();
        fade.HideResumedNode(c.hide);
        m_Grabs = 0;
        const int32_t before = DisableCount();
        EXPECT_EQ(c.allowed, Resume(c.allowed)) << "the fade never holds a resume back";
        if (c.grabs) {
            EXPECT_EQ(c.type, Grab().GetGrabType());
        }
        Frame(16);
        EXPECT_EQ(c.grabs, m_Grabs);
        EXPECT_EQ(before + c.grabs, DisableCount());
        EXPECT_EQ(c.hide, fade.IsHidingResumedNode()) << "a resume leaves the flag";
    }
}

TEST_F(TransitionFadeTest, WhileASavedGameLoadsTheResumeOfAHiddenNodeGrabsBeforeTheHand)
{
    MakeService<ai::AiMenuManager>("menu_manager", "");
    MakeService<ai::AiZip>("zip", "");
    MakeService<ai::AiAmuletManager>("amulet_manager", "");
    MakeJournal(2);
    ai::AiSaveGame& save = MakeService<ai::AiSaveGame>("save_game", "");
    AiTransitionFade& fade = Start();
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("default.ozms")); // saved at its activation
    ASSERT_TRUE(save.GetLoadState());
    fade.HideResumedNode(true);
    Resume();
    EXPECT_EQ(GrabEffect::GRAB_FULL_VIEWPORT, Grab().GetGrabType());
}

TEST_F(TransitionFadeTest, AHiddenNodeStaysCoveredUntilTheNextActivationThatARequestArms)
{
    // The menu's way: the game paused behind the menu's node, then resumed
    // to be replaced by a loaded one.
    AiTransitionFade& fade = Start();
    PauseInto31();
    fade.HideResumedNode(true);
    m_Grabs = 0;
    Manager()->ContextResume();
    EXPECT_EQ(GrabEffect::GRAB_FULL_VIEWPORT, Grab().GetGrabType());
    Frame(16); // the menu's picture, then the resume
    EXPECT_EQ(1, m_Grabs);
    Frame(16);
    EXPECT_TRUE(Fader().IsFading());
    const float covered = Fader().GetOpacity();
    Frames(5);
    EXPECT_TRUE(Fader().IsFading()) << "paused at once";
    EXPECT_EQ(covered, Fader().GetOpacity());
    EXPECT_EQ(1, Held());

    // The change takes no picture of its own: the menu's still covers the
    // screen, and it fades out in the frame after the change.
    Request(30);
    EXPECT_FALSE(fade.IsHidingResumedNode());
    Frame(16);
    EXPECT_EQ(1, m_Grabs);
    EXPECT_EQ(covered, Fader().GetOpacity());
    Frame(16);
    EXPECT_EQ(1, Held());
    Frame(40);
    EXPECT_TRUE(Fader().IsFading());
    EXPECT_LT(Fader().GetOpacity(), covered);
    EXPECT_EQ(1, Held());
    Frames(3);
    EXPECT_FALSE(Fader().IsFading());
    EXPECT_EQ(0, Held());
}

TEST_F(TransitionFadeTest, AHiddenNodeFlagAloneSkipsTheChangesPictureAndFadesWhatTheFaderHolds)
{
    AiTransitionFade& fade = Start();
    fade.HideResumedNode(true);
    Request();
    EXPECT_FALSE(fade.IsHidingResumedNode());
    Frame(16);
    EXPECT_EQ(0, m_Grabs);
    Frame(16);
    EXPECT_TRUE(Fader().IsFading()) << "started, not paused: the flag is cleared";
    EXPECT_EQ(0, Held()) << "no picture, no input held";
    Frames(3);
    EXPECT_FALSE(Fader().IsFading());
    EXPECT_EQ(0, Held());
}

TEST_F(TransitionFadeTest, ANewChangeDuringAFadeTakesItsOwnPictureAndTheInputCountStaysTrue)
{
    Start();
    // Another owner keeps the input off throughout: the fade must never give
    // back a disable it does not hold.
    ai::InputEnable(false);
    m_Baseline = DisableCount();
    Request();
    Frame(16);
    Frame(16);
    ASSERT_TRUE(Fader().IsFading());
    Frame(40);
    Frame(40);
    EXPECT_EQ(1, Held());

    // The fade gives its disable back and the input manager takes its own.
    Request(21);
    EXPECT_EQ(1, Held());
    // The first fade runs out in the frame that takes the second picture.
    Frame(30);
    EXPECT_EQ(2, m_Grabs);
    EXPECT_EQ(2, Held());
    Frame(16);
    EXPECT_TRUE(Fader().IsFading());
    EXPECT_EQ(1, Held());
    Frames(3);
    EXPECT_FALSE(Fader().IsFading());
    EXPECT_EQ(0, Held());
    ai::InputEnable(true);
}

// The node asked for has gone when the change's step comes, after its
// picture was taken: the change is refused and the player's input comes
// back at once, not at some later activation.
TEST_F(TransitionFadeTest, AChangeRefusedAfterItsPictureGivesTheInputBack)
{
    Start();
    WriteNode(6, 1, 40, "gone", "node_type(normal)\nfov(60)\n", "{orientations\n}\n");
    Request(40);
    ASSERT_EQ(1, Held()) << "the input manager's own disable for the change";
    std::filesystem::remove_all(m_Data.Native(NodeFolder(6, 1, 40)));
    {
        oxa::test::DebuggerCapture capture;
        Frame(16);
        EXPECT_TRUE(capture.Contains("the change is refused")) << capture.Text();
    }
    EXPECT_EQ(1, m_Grabs) << "the picture was taken before the step";
    EXPECT_EQ("w6_z01_n021", std::string(Manager()->GetCurrentContext()->GetName()));
    EXPECT_EQ(0, Held());
    Frames(3);
    EXPECT_EQ(0, Held());
    EXPECT_FALSE(Fader().IsFading());

    // The next change fades as ever.
    Request();
    Frame(16);
    Frame(16);
    EXPECT_TRUE(Fader().IsFading());
    EXPECT_EQ(1, Held());
    Frames(4);
    EXPECT_EQ(0, Held());
}

TEST_F(TransitionFadeTest, GoingAwayMidFadeGivesTheInputBack)
{
    Start();
    Request();
    Frame(16);
    Frame(16);
    ASSERT_EQ(1, Held());
    ai::ResPtr handle("global.transition_fade");
    handle.GetPtr();
    handle.Delete();
    EXPECT_FALSE(AiTransitionFade::HasInstance());
    EXPECT_EQ(0, Held());
}

TEST_F(TransitionFadeTest, AFadingTimeThatIsNoDurationFallsBackToTheDefault)
{
    for (const char* value : {"-5", "nan", "inf"}) {
        m_Capture.Clear();
        AiTransitionFade fade;
        m_Data.WriteText("init/fade.ai", std::string("m_fadingTime(f32, ") + value + ")\n");
        oxa::Loader::ReleaseCachedFiles();
        ai::InitStruct init("/gamedata/init/fade.ai");
        fade.OnLoadInitStruct(init);
        EXPECT_EQ(AiTransitionFade::kDefaultFadingTime, fade.GetFadingTime()) << value;
        EXPECT_TRUE(m_Capture.Contains("fading time")) << value;
    }
    // Zero is a fade of one millisecond, and kept.
    AiTransitionFade& fade = Start("m_fadingTime(f32, 0)\n");
    EXPECT_EQ(0.0f, fade.GetFadingTime());
}

} // namespace
} // namespace ai_logic_test
