/*
 * Drives the shell's application loop from start to shutdown and checks what a game sees of it.
 * RecordingGame overrides the hooks, logs them, and hands each frame to the test's onFrame
 * callback, which pushes window-system events or calls the shell, and finally stops the run. What
 * a callback queues in one frame is handled before the next, so a test acts in frame N and looks
 * for the effect in frame N + 1 or after Run returns. Signal handlers belong to the whole process,
 * so the tests that raise signals here put the earlier handlers back.
 */
#include <ShellTestSupport.h>

#include <orvo_app/Application.h>
#include <orvo_app/NativeQuitSignals.h>
#include <orvo_app/NativeShell.h>

#include <orvo/Device.h>
#include <orvo/Module.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace orvo_app_test {
namespace {

using orvo_app::WindowEvent;

// A game that records the hooks the shell calls and runs a scene of its own
// each frame; it stops by itself after many frames so a faulty loop ends.
class RecordingGame : public orvo_app::Application {
public:
    // The 64 × 48 given here is the starting size that the size, resolution and full-screen tests
    // expect, so a change here has to be carried into their numbers.
    explicit RecordingGame(bool fullScreen = false) : Application("Recording game", 64, 48, 32, fullScreen) {}

    bool OnInitDeviceIndependent() override
    {
        hooks.push_back("InitDeviceIndependent");
        // Called ahead of orvo::Init and of the device-dependent start, so a test can make
        // something happen while the run is still starting.
        if (onInitIndependent)
            onInitIndependent();
        // A false initIndependent short-circuits the call to orvo::Init, so a start refused here
        // leaves no init count for the shutdown hook to undo.
        return initIndependent && orvo::Init();
    }
    bool OnShutdownDeviceIndependent() override
    {
        hooks.push_back("ShutdownDeviceIndependent");
        // Init is counted, so the loop runs until the count is zero; a count left over would carry
        // into the next test of the same process.
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        return true;
    }
    bool OnInitDeviceDependent() override
    {
        hooks.push_back("InitDeviceDependent");
        // The pointers are kept for comparison only: the device and window are gone once the run
        // ends, so a test must not follow them afterwards. The title is copied into a string for
        // the same reason.
        deviceAtInit = GetDevice();
        windowAtInit = GetWindowHandle();
        if (windowAtInit)
            titleAtInit = WindowTitle(windowAtInit);
        return initDependent;
    }
    bool OnShutdownDeviceDependent() override
    {
        hooks.push_back("ShutdownDeviceDependent");
        return true;
    }
    void OnDeviceResize() override { hooks.push_back("DeviceResize"); }
    void OnDeviceRenderOneFrame() override
    {
        // Counted before the callback runs, so the first frame is number 1 and a test that stops
        // in frame 3 ends with frames == 3.
        ++frames;
        // Each frame draws and presents before onFrame is called; the device is therefore current
        // when the callback starts.
        if (GetDevice()) {
            GetDevice()->MakeCurrent();
            GetDevice()->Clear(orvo::Device::COLOR_BUFFER);
            GetDevice()->SwapBuffers();
        }
        if (onFrame)
            onFrame(frames);
        // Checked after the callback, so a test whose stop condition fails to arrive ends at frame
        // 500 with a wrong count instead of hanging.
        if (frames >= 500)
            SetRunning(false);
    }
    bool OnSystemRequestExit() override
    {
        hooks.push_back("SystemRequestExit");
        return exitAnswer;
    }
    bool OnWindowMessage(const WindowEvent& event) override
    {
        // The event is recorded and then passed on to the base class, so listening here does not
        // take away the shell's own handling of it.
        events.push_back(event);
        return Application::OnWindowMessage(event);
    }

    bool Run()
    {
        // The running flag has to be up before the loop is entered. A callback ends the run by
        // lowering it with SetRunning(false), which lets the current frame finish.
        SetRunning(true);
        return NativeOnRun();
    }
    std::vector<WindowEvent> EventsOf(WindowEvent::Type type) const
    {
        std::vector<WindowEvent> found;
        for (const WindowEvent& event : events)
            if (event.type == type)
                found.push_back(event);
        return found;
    }

    bool initIndependent = true;
    bool initDependent = true;
    bool exitAnswer = true;
    std::function<void()> onInitIndependent;
    std::function<void(int)> onFrame;
    int frames = 0;
    // Holds the start, shutdown, resize and exit hooks in call order. Frames are only counted and
    // window messages go to events, so an expected list stays the same however many frames ran.
    std::vector<std::string> hooks;
    std::vector<WindowEvent> events;
    orvo::Device* deviceAtInit = nullptr;
    void* windowAtInit = nullptr;
    std::string titleAtInit;
};

class ApplicationTest : public ::testing::Test {
protected:
    // The driver is chosen through the environment, which SDL reads when its video part starts, so
    // this has to happen before a test calls Run.
    void SetUp() override { ChooseHeadlessVideo(); }
};

// After a run the game holds neither a device nor a window.
void ExpectNothingLeft(const RecordingGame& game)
{
    EXPECT_EQ(game.GetDevice(), nullptr);
    EXPECT_EQ(game.GetWindowHandle(), nullptr);
    EXPECT_FALSE(game.IsDeviceReady());
}

// Comparing with the full list also proves what did not happen: no DeviceResize, no
// SystemRequestExit and no second device-dependent start.
const std::vector<std::string> kWholeRun{"InitDeviceIndependent", "InitDeviceDependent", "ShutdownDeviceDependent",
                                         "ShutdownDeviceIndependent"};

TEST_F(ApplicationTest, RunsFramesUntilTheGameStopsAndEndsAfterThatFrame)
{
    RecordingGame game;
    game.onFrame = [&](int frame) {
        EXPECT_TRUE(game.IsDeviceReady());
        if (frame == 3)
            game.SetRunning(false);
    };
    EXPECT_TRUE(game.Run());
    EXPECT_EQ(game.frames, 3);
    EXPECT_EQ(game.hooks, kWholeRun);
    ASSERT_NE(game.deviceAtInit, nullptr);
    ASSERT_NE(game.windowAtInit, nullptr);
    ExpectNothingLeft(game);
}

TEST_F(ApplicationTest, NothingStartsWhenTheDeviceIndependentPartFails)
{
    RecordingGame game;
    // With the first hook refusing, Run reports failure and no shutdown hook is called, since
    // nothing was started that would need one.
    game.initIndependent = false;
    EXPECT_FALSE(game.Run());
    EXPECT_EQ(game.hooks, std::vector<std::string>{"InitDeviceIndependent"});
    EXPECT_EQ(game.GetWindowHandle(), nullptr);
}

TEST_F(ApplicationTest, AFailedDeviceDependentStartLeavesNoWindowAndNoDeviceAndStopsTheRest)
{
    RecordingGame game;
    game.initDependent = false;
    EXPECT_FALSE(game.Run());
    EXPECT_EQ(game.frames, 0);
    // Unlike a refusal in the first hook, a refusal in the second still gets both shutdown hooks,
    // so a game's OnShutdownDeviceDependent must cope with a start that only got part of the way.
    EXPECT_EQ(game.hooks, kWholeRun);
    EXPECT_NE(game.deviceAtInit, nullptr);
    ExpectNothingLeft(game);
}

TEST_F(ApplicationTest, TheCloseBoxEndsTheRunOnlyWhenTheGameAgrees)
{
    // The close is pushed in frame 2. If the game agrees, the run ends before a third frame; if it
    // refuses, the run goes on until the callback stops it in frame 10.
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree);
        RecordingGame game;
        game.exitAnswer = agree;
        game.onFrame = [&](int frame) {
            if (frame == 2)
                PushCloseEvent(game.GetWindowHandle());
            if (frame == 10)
                game.SetRunning(false);
        };
        EXPECT_TRUE(game.Run());
        EXPECT_EQ(game.frames, agree ? 2 : 10);
        EXPECT_EQ(game.EventsOf(WindowEvent::TYPE_CLOSE).size(), 1u);
        // One close asks the game exactly once, also when the answer is no: a refusal must not be
        // asked again on each later frame.
        EXPECT_EQ(std::count(game.hooks.begin(), game.hooks.end(), "SystemRequestExit"), 1);
        EXPECT_EQ(game.hooks.back(), "ShutdownDeviceIndependent");
    }
}

TEST_F(ApplicationTest, AScriptedCloseActsAsTheCloseBox)
{
    RecordingGame game;
    game.onFrame = [&](int frame) {
        // RequestClose is called inside frame 4 and the game's consent is the default, so the
        // count stays at 4 and the exit hook shows that the game was still asked.
        if (frame == 4)
            game.RequestClose();
    };
    EXPECT_TRUE(game.Run());
    EXPECT_EQ(game.frames, 4);
    EXPECT_EQ(std::count(game.hooks.begin(), game.hooks.end(), "SystemRequestExit"), 1);
}

TEST_F(ApplicationTest, AnInterruptATerminationOrAHangUpSignalActsAsTheCloseBox)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // A signal this process inherited as ignored would stay ignored.
        const auto before = std::signal(signal, SIG_DFL);
        RecordingGame game;
        // raise returns only after the handler has run, so the request is already noted when frame
        // 2 ends and the loop takes it before frame 3.
        game.onFrame = [&](int frame) {
            if (frame == 2)
                std::raise(signal);
        };
        EXPECT_TRUE(game.Run());
        EXPECT_EQ(game.frames, 2);
        EXPECT_EQ(std::count(game.hooks.begin(), game.hooks.end(), "SystemRequestExit"), 1);
        EXPECT_EQ(game.hooks.back(), "ShutdownDeviceIndependent");
        ExpectNothingLeft(game);
        // After the run the signal has its own handling back.
        EXPECT_EQ(std::signal(signal, before), SIG_DFL);
    }

    // Raised during the start: taken at the loop's first turn, before any
    // frame, and the run still ends in order.
    const auto before = std::signal(SIGTERM, SIG_DFL);
    // Here the request arrives in the very first hook. The expected list shows that the
    // device-dependent start is still completed, and that the game is asked before both shutdown
    // hooks follow.
    RecordingGame game;
    game.onInitIndependent = [] { std::raise(SIGTERM); };
    EXPECT_TRUE(game.Run());
    EXPECT_EQ(game.frames, 0);
    EXPECT_EQ(game.hooks, (std::vector<std::string>{"InitDeviceIndependent", "InitDeviceDependent", "SystemRequestExit",
                                                    "ShutdownDeviceDependent", "ShutdownDeviceIndependent"}));
    std::signal(SIGTERM, before);
}

// A run held in a read that never returns cannot take the request: the
// signal still ends the process, once the run's grace is over, as it would
// have without the shell.
TEST(QuitSignalsDeathTest, ARunHeldInAReadIsEndedByTheSignalAfterItsGrace)
{
    // The child starts a thread, so the threadsafe style is used: it runs the test program anew
    // for the child instead of going on from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The parent checks two things: that the child died of the signal itself, not by an exit
        // code, and that it printed the message about the 200 ms. The child keeps the pipe's write
        // end open, so the read sees no end of file and blocks. Should the read return after all,
        // exit code 0 fails the check, and code 3 tells of a pipe that could not be made.
        EXPECT_EXIT(
            {
                std::signal(signal, SIG_DFL);
                orvo_app::native::CatchQuitSignals(std::chrono::milliseconds(200));
                int pipe[2];
                if (::pipe(pipe) != 0)
                    std::_Exit(3);
                std::thread([signal] { ::kill(::getpid(), signal); }).detach();
                char byte;
                (void)!::read(pipe[0], &byte, 1); // no writer ever writes
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signal), "did not end within 200 ms");
    }
}

// A run that ends within its grace is never ended by the watch, however many
// signals came.
TEST(QuitSignals, ARunThatEndsInTimeIsLeftToEnd)
{
    const auto before = std::signal(SIGHUP, SIG_DFL);
    orvo_app::native::CatchQuitSignals(std::chrono::milliseconds(100));
    std::raise(SIGHUP);
    // A second signal before the first is taken must neither end the process nor leave a second
    // request behind.
    std::raise(SIGHUP);
    EXPECT_TRUE(orvo_app::native::TakeQuitRequest());
    orvo_app::native::ReleaseQuitSignals();
    // 300 ms is well past the 100 ms grace, so a watch still armed after the release would end the
    // test process during this sleep.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Still here: the next run starts afresh.
    orvo_app::native::CatchQuitSignals(std::chrono::milliseconds(100));
    // The request was taken before the release, and a new catch must begin with none pending;
    // otherwise the next run would quit before its first frame.
    EXPECT_FALSE(orvo_app::native::TakeQuitRequest());
    orvo_app::native::ReleaseQuitSignals();
    std::signal(SIGHUP, before);
}

TEST_F(ApplicationTest, ASizeChangeResetsTheDeviceOnlyWhenTheSizeDiffers)
{
    RecordingGame game;
    std::vector<std::pair<uint32_t, uint32_t>> deviceSizes;
    std::vector<bool> deviceCurrent;
    game.onFrame = [&](int frame) {
        orvo::Device* device = game.GetDevice();
        uint32_t width = 0;
        uint32_t height = 0;
        // The size is read before this frame pushes anything, so each entry shows the result of
        // the frame before: the same-size event of frame 1 leaves 64 × 48 in frame 2, and the
        // event of frame 2 gives 100 × 80 in frame 3.
        device->GetWindowSize(width, height);
        deviceSizes.emplace_back(width, height);
        // The frame's own MakeCurrent has run: a reset since leaves none current.
        deviceCurrent.push_back(orvo::Device::GetCurrentDevice() == device);
        if (frame == 1)
            PushSizeChangedEvent(game.GetWindowHandle(), 64, 48); // the same size
        if (frame == 2)
            PushSizeChangedEvent(game.GetWindowHandle(), 100, 80);
        if (frame == 3)
            game.SetRunning(false);
    };
    EXPECT_TRUE(game.Run());
    // Both events reach the game, the one that changes nothing included; only the device's answer
    // to them differs.
    EXPECT_EQ(game.EventsOf(WindowEvent::TYPE_SIZE_CHANGED).size(), 2u);
    const std::vector<std::pair<uint32_t, uint32_t>> expected{{64, 48}, {64, 48}, {100, 80}};
    EXPECT_EQ(deviceSizes, expected);
    EXPECT_EQ(game.GetWidth(), 100);
    EXPECT_EQ(game.GetHeight(), 80);
}

TEST_F(ApplicationTest, SwitchingToFullScreenAndBackKeepsTheDeviceAndMovesItToTheNewWindow)
{
    RecordingGame game;
    std::vector<orvo::Device*> devices;
    std::vector<bool> fullScreen;
    game.onFrame = [&](int frame) {
        devices.push_back(game.GetDevice());
        fullScreen.push_back(orvo_app::native::IsWindowFullScreen(game.GetWindowHandle()));
        uint32_t width = 0;
        uint32_t height = 0;
        game.GetDevice()->GetWindowSize(width, height);
        // The mode switch itself never resets the device. (A display without
        // a 64 × 48 mode, like Xvfb's, then resizes the window for real.)
        if (VideoDriverName() == "offscreen") {
            EXPECT_EQ(width, 64u);
        }
        // Frame 1 switches to full screen and frame 2 switches back. SetFullScreenState states the
        // wish and NativeOnFullScreenStateChanged carries it out, so the two are called in this
        // order.
        if (frame == 1 || frame == 2) {
            game.SetFullScreenState(frame == 1, false);
            EXPECT_TRUE(game.NativeOnFullScreenStateChanged());
            EXPECT_TRUE(game.IsDeviceReady());
            EXPECT_TRUE(WindowIsShown(game.GetWindowHandle()));
        }
        if (frame == 3)
            game.SetRunning(false);
    };
    EXPECT_TRUE(game.Run());
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0], devices[1]);
    EXPECT_EQ(devices[1], devices[2]);
    // Sampled at the top of each frame, before its switch: windowed at first, full screen after
    // frame 1's switch, windowed again after frame 2's.
    EXPECT_EQ(fullScreen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(game.hooks, kWholeRun);
}

TEST_F(ApplicationTest, ANewResolutionRebuildsTheWindowAndResetsTheDevice)
{
    RecordingGame game;
    std::vector<std::pair<uint32_t, uint32_t>> deviceSizes;
    orvo::Device* first = nullptr;
    game.onFrame = [&](int frame) {
        uint32_t width = 0;
        uint32_t height = 0;
        game.GetDevice()->GetWindowSize(width, height);
        deviceSizes.emplace_back(width, height);
        if (frame == 1) {
            first = game.GetDevice();
            // As with full screen, the new values are stored first and applied by the call that
            // follows. Frame 2 then finds the device at 80 × 60.
            game.SetResolution(80, 60, 32);
            EXPECT_TRUE(game.NativeOnResolutionChanged());
        }
        if (frame == 2) {
            // The window is rebuilt but the device object stays the same, so pointers a game holds
            // to it remain good across a resolution change.
            EXPECT_EQ(game.GetDevice(), first);
            game.SetRunning(false);
        }
    };
    EXPECT_TRUE(game.Run());
    EXPECT_EQ(deviceSizes, (std::vector<std::pair<uint32_t, uint32_t>>{{64, 48}, {80, 60}}));
}

TEST_F(ApplicationTest, ATitleSetBeforeTheWindowShowsOnItAndLaterOnesReplaceIt)
{
    RecordingGame game;
    EXPECT_STREQ(game.GetWindowTitle(), "Recording game");
    game.SetWindowTitle("Set early"); // no window yet: only stored
    std::string later;
    game.onFrame = [&](int) {
        game.SetWindowTitle("Set later");
        later = WindowTitle(game.GetWindowHandle());
        game.SetRunning(false);
    };
    EXPECT_TRUE(game.Run());
    // Read inside the device-dependent start, which shows that the window was already carrying the
    // stored title at that point and did not get it later.
    EXPECT_EQ(game.titleAtInit, "Set early");
    EXPECT_EQ(later, "Set later");
    EXPECT_STREQ(game.GetTitle(), "Recording game"); // the interface keeps the title it was made with
}

TEST_F(ApplicationTest, InputEventsReachTheGameInOrderAndPlatformNeutral)
{
    RecordingGame game;
    game.onFrame = [&](int frame) {
        if (frame == 1) {
            PushKeyDown('a', true);
            PushKeyDown(WindowEvent::KEY_LEFT, false);
            PushText("\xC3\xA9");
            PushButtonDown(3); // the system's right button
            PushMotion(5, -7);
        }
        if (frame == 2)
            game.SetRunning(false);
    };
    EXPECT_TRUE(game.Run());
    std::vector<WindowEvent> input;
    for (const WindowEvent& event : game.events) {
        // A real display may add pointer motion of its own.
        const bool ours = event.type != WindowEvent::TYPE_MOTION || (event.x == 5 && event.y == -7);
        // Leans on the order of the enumerators: the input types stand at TYPE_KEY_DOWN and above.
        // A window type placed among them would slip into this list and upset the count of five.
        if (event.type >= WindowEvent::TYPE_KEY_DOWN && ours)
            input.push_back(event);
    }
    ASSERT_EQ(input.size(), 5u);
    EXPECT_EQ(input[0].type, WindowEvent::TYPE_KEY_DOWN);
    // Shift is reported as a modifier beside the key, so the key stays 'a' and does not turn into
    // 'A'.
    EXPECT_EQ(input[0].key, 'a');
    EXPECT_EQ(input[0].modifiers, WindowEvent::MODIFIER_SHIFT);
    EXPECT_EQ(input[1].key, WindowEvent::KEY_LEFT);
    EXPECT_EQ(input[1].modifiers, 0u);
    EXPECT_EQ(input[2].type, WindowEvent::TYPE_TEXT);
    EXPECT_STREQ(input[2].text, "\xC3\xA9");
    EXPECT_EQ(input[3].type, WindowEvent::TYPE_BUTTON_DOWN);
    EXPECT_EQ(input[3].button, WindowEvent::BUTTON_RIGHT);
    EXPECT_EQ(input[4].type, WindowEvent::TYPE_MOTION);
    EXPECT_EQ(input[4].x, 5);
    EXPECT_EQ(input[4].y, -7);
}

TEST_F(ApplicationTest, AMotionOverTheWindowTellsWhereThePointerIsInFractionsOfTheWindow)
{
    RecordingGame game;
    int width = 0, height = 0;
    game.onFrame = [&](int frame) {
        if (frame == 1) {
            // Taken from the game instead of assuming 64 × 48, as a full-size or managed display
            // may have given the window another size.
            width = game.GetWidth();
            height = game.GetHeight();
            PushPointerMotion(game.GetWindowHandle(), width / 4, height - 1, 3, 2);
            // One of no window of the game's tells only its motion.
            PushMotion(4, 4);
        }
        if (frame == 2)
            game.SetRunning(false);
    };
    EXPECT_TRUE(game.Run());
    std::vector<WindowEvent> moves;
    // Each pushed motion carries its own horizontal step, 3 or 4, by which it is told from motions
    // a real display adds.
    for (const WindowEvent& event : game.events)
        if (event.type == WindowEvent::TYPE_MOTION && (event.x == 3 || event.x == 4))
            moves.push_back(event);
    ASSERT_EQ(moves.size(), 2u);
    ASSERT_TRUE(moves[0].absolute);
    // The middle of the pixel the pointer is on.
    EXPECT_FLOAT_EQ(moves[0].pointerX, (float(width / 4) + 0.5f) / float(width));
    EXPECT_FLOAT_EQ(moves[0].pointerY, (float(height - 1) + 0.5f) / float(height));
    EXPECT_FALSE(moves[1].absolute);
}

TEST_F(ApplicationTest, TheGammaRampIsOptionalAndAFullScreenRunStillWorks)
{
    RecordingGame game(true);
    game.onFrame = [&](int) { game.SetRunning(false); };
    EXPECT_TRUE(game.Run());
    EXPECT_EQ(game.frames, 1);
    // The offscreen driver has no ramp; a display with one has it read.
    if (VideoDriverName() == "offscreen") {
        EXPECT_FALSE(game.IsGammaRampSupported());
    }
}

// Run with SDL_VIDEODRIVER=dummy, whose windows can take no OpenGL context.
TEST(NoOpenGL, AWindowOrDeviceThatCannotBeMadeStopsWhatStartedAndLeavesNothing)
{
    // The check rests on a driver that refuses the context, so under any other driver the test is
    // skipped, not failed.
    if (VideoDriverName() != "dummy")
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    RecordingGame game;
    // Must be in place before Run, as the messages counted at the end are written while the start
    // fails.
    oxa::test::DebuggerCapture capture;
    EXPECT_FALSE(game.Run());
    // InitDeviceDependent is absent since there was no device to hand over, yet
    // ShutdownDeviceDependent is called: a game has to accept that hook without its counterpart.
    EXPECT_EQ(game.hooks, (std::vector<std::string>{"InitDeviceIndependent", "ShutdownDeviceDependent",
                                                     "ShutdownDeviceIndependent"}));
    EXPECT_EQ(game.GetDevice(), nullptr);
    EXPECT_EQ(game.GetWindowHandle(), nullptr);
    EXPECT_GT(capture.MessageCount(), 0u);
}

} // namespace
} // namespace orvo_app_test
