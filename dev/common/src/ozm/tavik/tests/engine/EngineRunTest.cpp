/*
 * Runs the whole application, from start to shutdown, and checks the order of what happened in the
 * shared Steps() log. The hooks of TestApplication, the logic libraries and the frame slot all
 * append to that log, while warnings go to m_Warnings. A test prepares its data folders and calls
 * ExitInFrame before Run, because the run goes on until a frame asks for the exit or throws. The
 * base fixture clears the log beforehand and takes the libraries and the engine down afterwards.
 */
#include "EngineFixture.h"

#include <orvo/Device.h>

namespace tavik_test {
namespace {

// The game application run for real on SDL's offscreen driver.
class EngineRunTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Each library needs its own number: the number selects the static that holds the name, so
        // two libraries sharing one would both log the later name. The order here differs on
        // purpose from the load order that the tests expect.
        AddLibrary<0>("ozm_ai_w3");
        AddLibrary<1>("ozm_ai_tavik");
        AddLibrary<2>("ozm_ai_all");
        AddLibrary<3>("ozm_ai_global");
        tavik::Engine::RegisterLogicSdk([] { Steps().push_back("logic sdk"); });
    }

    // Frames log themselves; the engine exits in frame `last`.
    void ExitInFrame(uint32_t last)
    {
        OnFrame(0, [this, last](uint32_t step, uint32_t frame) {
            Steps().push_back("frame " + std::to_string(frame) + " step " + std::to_string(step));
            // Moves the manual clock, so the next frame sees a step of 40; the first frame sees 0
            // because nothing has moved it yet.
            m_Now += 40;
            if (frame == last)
                Engine().Exit();
        });
    }

    // The result tells whether the start succeeded: a frame that throws later still gives true.
    bool Run(TestApplication& application)
    {
        application.SetRunning(true);
        return application.NativeOnRun();
    }

    // `named` continues the warning right after "the first node " and may stop early, as the text
    // is searched for as a part. The exit in frame 1 keeps a start that unexpectedly succeeds from
    // running on without end.
    void ExpectStartFails(const char* commandLine, const char* named)
    {
        ExitInFrame(1);
        TestApplication application(commandLine);
        EXPECT_FALSE(Run(application));
        EXPECT_TRUE(m_Warnings.Contains(std::string("The engine's device-dependent start-up failed: the first node ") +
                                        named))
            << testing::PrintToString(m_Warnings.Texts());
        EXPECT_EQ(nullptr, application.GetDevice());
        EXPECT_EQ("shutdown device independent", Steps().back());
        EXPECT_TRUE(std::find(Steps().begin(), Steps().end(), "frame 1 step 0") == Steps().end());
    }

    // Counts since SetUp, which resets the recording engine, so calls of earlier tests do not add
    // to it.
    static size_t SoundCalls(const char* name)
    {
        return snd_test::RecordingEngine::Get().CallsStartingWith(name).size();
    }
};

TEST_F(EngineRunTest, StartsInOrderRunsUntilExitAndShutsDownInReverse)
{
    ExitInFrame(3);
    TestApplication application("-localisation.language french");
    ASSERT_TRUE(Run(application));

    // The sdk comes before the libraries, and these follow the engine's order (tavik, global, w3,
    // all), not the order of registration in SetUp (w3, tavik, all, global).
    const std::vector<std::string> expected = {
        "init device independent",
        "resolution 800x600x32",
        "full screen off stretch off",
        "init device dependent",
        "logic sdk",
        "logic ozm_ai_tavik",
        "logic ozm_ai_global",
        "logic ozm_ai_w3",
        "logic ozm_ai_all",
        "frame 1 step 0",
        "frame 2 step 40",
        "frame 3 step 40",
        "shutdown device dependent",
        "shutdown device independent",
    };
    EXPECT_EQ(expected, Steps());
    EXPECT_FALSE(application.IsRunning());
    EXPECT_EQ(nullptr, application.GetDevice());

    // The five libraries the program lacks are reported together, once.
    std::vector<std::string> missing;
    for (const std::string& text : m_Warnings.Texts()) {
        if (text.find("are not part of this program") != std::string::npos)
            missing.push_back(text);
    }
    ASSERT_EQ(1u, missing.size());
    // Position 0 means that the warning must begin with this list, not just contain it.
    EXPECT_EQ(0u, missing[0].find("The logic libraries ozm_ai_w1, ozm_ai_w2, ozm_ai_w4, ozm_ai_w5, ozm_ai_w6 are not "
                                  "part of this program"))
        << missing[0];

    EXPECT_STREQ("french", tavik::LocalizationManager::GetSingletonInstance()->GetLanguage());
    EXPECT_EQ(1u, SoundCalls("SND_fn_eInitSound"));
    EXPECT_EQ(1u, SoundCalls("SND_fn_vDesInitSound"));
    // Whether the display's ramp can be set is known once the window exists.
    const std::string ramp = application.IsGammaRampSupported() ? "true" : "false";
    // A preference that was not set reads "(none)", so it fails the check even where the ramp is
    // not supported.
    EXPECT_EQ(ramp, Pref("graphic.gamma_supported"));
    EXPECT_EQ(ramp, Pref("graphic.brightness_supported"));
    EXPECT_EQ(ramp, Pref("graphic.contrast_supported"));
    EXPECT_EQ(nullptr, tavik::ResourceManager::GetSingletonInstanceFast()); // the contexts are gone
    EXPECT_EQ(nullptr, Engine().GetApplication());
}

TEST_F(EngineRunTest, TheInitialContextIsLoadedAfterTheGlobalAndSharedOnes)
{
    m_Program.WriteText("data/common/binarizer_loader.log", "");
    m_Program.WriteText("data/shared/binarizer_loader.log", "");
    // The node's folder must exist or the start fails; its path repeats the parts of the name, w2,
    // z03 and n004, before the full name.
    std::filesystem::create_directories(m_Program.Native("data/global/w2/z03/n004/w2_z03_n004"));
    ExitInFrame(1);
    TestApplication application("-set_initial_context w2_z03_n004");
    ASSERT_TRUE(Run(application));
    EXPECT_FALSE(m_Warnings.Contains("There is no context"));
    EXPECT_FALSE(m_Warnings.Contains("failed"));
}

// A data folder without the first node (an empty folder, the unbuilt
// sources, a first node misnamed) holds no game: the start fails with one
// line naming why, and no frame is played.
TEST_F(EngineRunTest, AFirstNodeNotInTheDataFailsTheStart)
{
    // The default node's folder does exist here, made by the base fixture, so this also shows that
    // the engine does not fall back to it.
    ExpectStartFails("-set_initial_context w2_z03_n004", "\"w2_z03_n004\" is not in the game's data");
}

TEST_F(EngineRunTest, AFirstNodeOfAnotherFormFailsTheStart)
{
    ExpectStartFails("-set_initial_context node21", "\"node21\" is not of the form w<world>_z<zone>_n<node>");
}

TEST_F(EngineRunTest, TheGlobalContextAsFirstNodeFailsTheStart)
{
    // The name has the right shape, yet it is refused with the same message as a malformed one.
    ExpectStartFails("-set_initial_context w0_z00_n000", "\"w0_z00_n000\" is not of the form");
}

TEST_F(EngineRunTest, AFrameThatThrowsEndsTheRunAfterIt)
{
    // Far beyond the throw in frame 2, so the exit is not what ends this run.
    ExitInFrame(100);
    OnFrame(3, [](uint32_t, uint32_t frame) {
        if (frame == 2)
            throw oxa::Exception("the frame broke");
    });
    TestApplication application;
    ASSERT_TRUE(Run(application));
    // The last three steps are the broken frame and the two shutdowns. Frame 2 is still logged,
    // since the slot at level 0 runs before the throwing one at level 3.
    EXPECT_EQ("frame 2 step 40", Steps()[Steps().size() - 3]);
    EXPECT_EQ("shutdown device dependent", Steps()[Steps().size() - 2]);
    EXPECT_TRUE(m_Warnings.Contains("the frame broke"));
}

TEST_F(EngineRunTest, AStartThatThrowsFailsTheStartAndStopsWhatStarted)
{
    // Replaces the callback from SetUp, so no "logic" step is logged at all.
    tavik::Engine::RegisterLogicSdk([] { throw oxa::Exception("no logic today"); });
    ExitInFrame(1);
    TestApplication application;
    EXPECT_FALSE(Run(application));
    EXPECT_TRUE(m_Warnings.Contains("no logic today"));
    EXPECT_EQ(nullptr, application.GetDevice());
    EXPECT_EQ(nullptr, application.GetWindowHandle());
    // The "failed" entry shows that the exception became a false result before it reached the
    // application's hook. The device-dependent shutdown still runs, to stop what the broken start
    // had begun.
    EXPECT_EQ((std::vector<std::string>{"init device independent", "resolution 800x600x32", "full screen off stretch off",
                                        "init device dependent", "init device dependent failed",
                                        "shutdown device dependent", "shutdown device independent"}),
              Steps());
    // Compares the two counts instead of fixing a number: each start of the sound needs its stop,
    // however far the start came.
    EXPECT_EQ(SoundCalls("SND_fn_eInitSound"), SoundCalls("SND_fn_vDesInitSound"));
}

TEST_F(EngineRunTest, OptionalLogicLibrariesAreLoadedWhenTheProgramHoldsThem)
{
    AddLibrary<4>("ozm_ai_debug");
    ExitInFrame(1);
    TestApplication application;
    ASSERT_TRUE(Run(application));
    EXPECT_TRUE(Engine().IsAiDebugLoaded());
    EXPECT_FALSE(Engine().IsAiNetLoaded());
    // Steps 0 to 3 are the start, 4 is the sdk and 5 to 8 are the four libraries from SetUp, which
    // puts the optional one at 9.
    EXPECT_EQ("logic ozm_ai_debug", Steps()[9]);
}

TEST_F(EngineRunTest, EventsAreNotHandledBeforeTheInputManagerExists)
{
    // Constructed but not run, so the key press comes back as not handled, while the request to
    // exit is still accepted.
    TestApplication application;
    orvo_app::WindowEvent event;
    event.type = orvo_app::WindowEvent::TYPE_KEY_DOWN;
    event.key = 'a';
    EXPECT_FALSE(application.OnWindowMessage(event));
    EXPECT_TRUE(application.OnSystemRequestExit());
    EXPECT_STREQ("Vardane IV", application.GetWindowTitle());
}

} // namespace
} // namespace tavik_test
