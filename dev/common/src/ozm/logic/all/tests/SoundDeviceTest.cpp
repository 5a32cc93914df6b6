/*
 * Checks the sound device from both ends: the calls and samples that reach the recording engine,
 * and the texels that reach the displays. Most tests activate a device with a few keys overridden,
 * change a signal, selection or state, and step frames or report buffers as played. The first
 * buffer after a change is a crossfade, so the tests of settled sound throw one buffer away and
 * look at the next. A buffer is 735 samples at 22050 a second, 1/30 s, which the timing checks
 * rely on.
 */
#include "SoundDeviceFixture.h"

#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_snd/VirtualPanning.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace ai_bench {
namespace {

using ai::SignalComponent;
using ai::SoundDevice;

TEST_F(SoundDeviceTest, ReadsItsKeysInOrder)
{
    // Has to exist before activation, when the keys are read.
    KeyLog log;
    Activate(DeviceKeys());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DeviceKeys()));
}

TEST_F(SoundDeviceTest, ActivationCreatesAPausedVoiceQueuesEveryBufferThenResumes)
{
    struct Case {
        uint32_t reported;
        uint32_t buffers;
    };
    // The count is the reported size divided by 1470, rounded down, plus two: 1469 still gives 2,
    // 1470 gives 3 and 14700 gives 10 + 2 = 12.
    for (const Case& c : {Case{0, 2}, Case{1469, 2}, Case{1470, 3}, Case{14700, 12}}) {
        ResetEngine(c.reported);
        SoundDevice& device = Activate(DeviceKeys());
        const snd_test::RecordingEngine& engine = Engine();
        // One channel of 16 bits at 22050 samples a second, so the 1470 bytes of a buffer are 735
        // samples.
        EXPECT_EQ(1u, engine.clientBufferFormat.ulType);
        EXPECT_EQ(16u, engine.clientBufferFormat.ulBitsPerSample);
        EXPECT_EQ(1u, engine.clientBufferFormat.ulNbChannels);
        EXPECT_EQ(22050u, engine.clientBufferFormat.ulSamplesPerSecond);
        EXPECT_EQ(2, engine.clientBufferCallback.eType);
        EXPECT_EQ(&SoundDevice::OnBufferPlayed, engine.clientBufferCallback.pfnPlayed);
        ASSERT_FALSE(engine.clientBufferParams.empty());
        EXPECT_FLOAT_EQ(1.0f, engine.clientBufferParams[0].fFactor);
        // The voice begins 10 dB below the overall volume and in the middle, at pan 64.
        EXPECT_FLOAT_EQ(-10.0f, engine.clientBufferParams[0].fVolume);
        EXPECT_EQ(64, engine.clientBufferParams[0].ucPan);

        EXPECT_EQ(c.buffers, device.GetBufferCount()) << c.reported;
        ASSERT_EQ(c.buffers, engine.clientBufferQueue.size()) << c.reported;
        for (const auto& queued : engine.clientBufferQueue) {
            EXPECT_EQ(1470u, queued.size);
            // The address comes back in the played callback and is how the static OnBufferPlayed
            // finds its device.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(&device), queued.userData);
        }
        EXPECT_EQ(0u, device.GetWaitingCount());
        const std::vector<std::string> order = VoiceCalls();
        // The voice is paused right after its creation and resumed last, so the engine cannot
        // start on a queue that is only partly filled.
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ("SND_fn_lCreateClientBuffer", order[0]);
        EXPECT_EQ("SND_fn_vPauseClientBuffer", order[1]);
        EXPECT_EQ("SND_fn_vResumeClientBuffer", order.back());
        Leave();
    }
}

TEST_F(SoundDeviceTest, OnlyPlayedBuffersAreRefilledInRingOrder)
{
    ResetEngine(1470 * 2);  // four buffers
    SoundDevice& device = Activate(DeviceKeys());
    // The addresses in the order of the first queueing stand for the ring; later refills are
    // compared with them.
    std::vector<const void*> ring;
    for (const auto& queued : Engine().clientBufferQueue)
        ring.push_back(queued.data);
    ASSERT_EQ(4u, ring.size());
    Engine().clientBufferQueue.clear();
    // A frame without a played report must leave the queue alone, as the engine still holds all
    // four buffers.
    Step();
    EXPECT_TRUE(Engine().clientBufferQueue.empty()) << "nothing played yet";

    Played(device, 3);
    Step();
    ASSERT_EQ(3u, Engine().clientBufferQueue.size());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ring[i], Engine().clientBufferQueue[i].data);
    Engine().clientBufferQueue.clear();
    // Five reports in all on four buffers: the refills run on from index 3, wrap round to 0 and
    // leave index 1 as the next.
    Played(device, 2);
    Step();
    ASSERT_EQ(2u, Engine().clientBufferQueue.size());
    EXPECT_EQ(ring[3], Engine().clientBufferQueue[0].data);
    EXPECT_EQ(ring[0], Engine().clientBufferQueue[1].data);
    EXPECT_EQ(1u, device.GetNextBuffer());
}

TEST_F(SoundDeviceTest, EveryChangeCrossfadesOverOneBuffer)
{
    // No selection is set, so the device is still on its initial 2. At 0 Hz the sine does not
    // advance, and phase -0.25 holds it at its positive peak.
    SoundDevice& device = Activate(DeviceKeys());
    // Selection 2 plays the target: a constant tone (phase -0.25 at 0 Hz).
    const SignalComponent constant{25.0f, 0.0f, -0.25f};
    const SignalComponent none{};
    device.SetTargetSignal(constant, none);
    const std::vector<int16_t> fade = NextBuffer(device);
    ASSERT_EQ(735u, fade.size());
    EXPECT_EQ(0, fade[0]) << "starts from the silent signal";
    // Halfway through, half the new value: 25 / 50 × 16383 = 8191.5.
    EXPECT_NEAR(8191.5 * 367 / 735.0, fade[367], 2.0);
    // The signal rises from 0 to a constant, so a smooth fade may never step down.
    for (size_t n = 1; n < fade.size(); ++n)
        EXPECT_GE(fade[n], fade[n - 1]) << "no jump at " << n;
    // The fade took exactly one buffer; this one is the new signal alone, 8191.5 truncated to
    // 8191.
    const std::vector<int16_t> steady = NextBuffer(device);
    EXPECT_TRUE(std::all_of(steady.begin(), steady.end(), [](int16_t s) { return s == 8191; }));

    // The selection is a change of its own: the signal (silent) fades in.
    device.SetSelection(0);
    // Selection 0 plays component 0 of the signal, which was never set. The fade begins wholly on
    // the old value and its last sample still holds 1/735 of it, 8191.5 / 735 = 11.1, hence the
    // margin of 12.
    const std::vector<int16_t> back = NextBuffer(device);
    EXPECT_EQ(8191, back[0]);
    EXPECT_NEAR(0, back[734], 12.0);
    const std::vector<int16_t> silent = NextBuffer(device);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(SoundDeviceTest, SamplesAreClampedBeforeTheyAreTruncated)
{
    struct Case {
        const char* multiplier;
        int16_t high, low;
    };
    // Two components of the display amplitude reach 32766; beyond it, and
    // far beyond the integer range, the samples hold at the limits.
    for (const Case& c : {Case{"1", 32766, -32766}, Case{"2", 32767, -32768}, Case{"1e12", 32767, -32768}}) {
        SoundDevice& device = Activate(InitFile(DeviceKeys()).Override("m_clientBufferVolumeMultiplier", c.multiplier));
        const SignalComponent peak{50.0f, 0.0f, -0.25f};
        const SignalComponent trough{50.0f, 0.0f, 0.25f};
        device.SetTargetSignal(peak, peak);
        // Throws the crossfade away. The signal is constant after it, so any index would do for
        // the check.
        NextBuffer(device);
        const std::vector<int16_t> high = NextBuffer(device);
        EXPECT_EQ(c.high, high[100]) << c.multiplier;
        // The opposite phase holds the sine at its negative peak; it gets its own crossfade before
        // the check.
        device.SetTargetSignal(trough, trough);
        NextBuffer(device);
        EXPECT_EQ(c.low, NextBuffer(device)[100]) << c.multiplier;
        Leave();
    }
}

TEST_F(SoundDeviceTest, TheTimeBaseRestartsAndTheNextBufferCrossfadesFromTheOldOne)
{
    // 0.05 s: the second buffer (at 0.0667 s) restarts the time.
    SoundDevice& device = Activate(InitFile(DeviceKeys()).Override("m_clientBufferSignalResetTime", "0.05"));
    EXPECT_FLOAT_EQ(0.0f, device.GetSoundTime()) << "both initial buffers passed the reset";
    const SignalComponent tone{50.0f, 30.0f, 0.0f};
    device.SetTargetSignal(tone, {});
    // This buffer fades the tone in and brings the time to 0.0333 s. The next one reaches 0.0667
    // s, past the 0.05 s limit, and sets it back to 0.
    NextBuffer(device);
    const std::vector<int16_t> steady = NextBuffer(device);
    EXPECT_FLOAT_EQ(0.0f, device.GetSoundTime());
    // 30 Hz fits a buffer exactly: after the restart, the crossfade mixes two
    // equal phases and the tone goes on unbroken.
    const std::vector<int16_t> next = NextBuffer(device);
    for (size_t n = 0; n < next.size(); n += 49)
        EXPECT_NEAR(steady[n], next[n], 20.0) << n;
}

TEST_F(SoundDeviceTest, APowerChangeFadesThenFlipsOneFrameAfterReachingItsEnd)
{
    SoundDevice& device = Activate(InitFile(DeviceKeys()).Override("m_removePowerTransitionDuration", "100"));
    // The variable takes the new state at once, but IsPowerRemoved answers for the sound as it is
    // and changes only when the fade is over.
    device.SetPowerRemoved(true);
    EXPECT_TRUE(Variable<bool>(kPowerVariable)) << "written at once";
    EXPECT_FALSE(device.IsPowerRemoved());
    EXPECT_TRUE(device.IsPowerTransition());
    // Half of the 100 ms fade, so the factor is halfway from 1 to 0.
    Step(50);
    EXPECT_NEAR(0.5f, device.GetPowerFactor(), 0.01f);
    Step(50);
    EXPECT_FLOAT_EQ(0.0f, device.GetPowerFactor());
    EXPECT_FALSE(device.IsPowerRemoved()) << "the factor shows for one frame";
    // The frame before brought the factor to 0 and the flag waits for this one, so code that
    // relies on the flag sees the end value first.
    Step(16);
    EXPECT_TRUE(device.IsPowerRemoved());
    EXPECT_FALSE(device.IsPowerTransition());

    // The current value again changes and writes nothing.
    ai::VariableSetValue(ai::ResPtr(kPowerVariable), false);
    // The variable was set to false behind the device's back. It stays false because asking for
    // the state already held returns without a write.
    device.SetPowerRemoved(true);
    EXPECT_FALSE(device.IsPowerTransition());
    EXPECT_FALSE(Variable<bool>(kPowerVariable));

    // Power back: the factor rises from 0.
    device.SetPowerRemoved(false);
    // A quarter of the 100 ms, now counted up from 0.
    Step(25);
    EXPECT_NEAR(0.25f, device.GetPowerFactor(), 0.01f);
}

TEST_F(SoundDeviceTest, SettledFlatLinesAndRemovedPowerAreSilent)
{
    // Both ways to silence follow the same course, so each is run with its own transition
    // shortened to 20 ms.
    for (bool power : {true, false}) {
        SoundDevice& device = Activate(InitFile(DeviceKeys())
                                           .Override("m_removePowerTransitionDuration", "20")
                                           .Override("m_forceFlatLinesTransitionDuration", "20"));
        // Two audible tones, so that silence can only come from the state and not from an empty
        // target.
        device.SetTargetSignal({40.0f, 200.0f, 0.0f}, {5.0f, 900.0f, 0.1f});
        if (power)
            device.SetPowerRemoved(true);
        else
            device.SetForceFlatLines(true);
        // Of the three 16 ms frames, the second passes the 20 ms and the third flips the flag.
        Run(3, 16);
        ASSERT_TRUE(power ? device.IsPowerRemoved() : device.IsForceFlatLines());
        // The buffer in which the last change fades out is not yet all zero, so it is dropped.
        NextBuffer(device);
        const std::vector<int16_t> silent = NextBuffer(device);
        EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t s) { return s == 0; }))
            << (power ? "power" : "flat lines");
        Leave();
    }
}

TEST_F(SoundDeviceTest, PanningAndTheOverallVolumeSetTheVoice)
{
    SoundDevice& device = Activate(DeviceKeys());
    Step();
    EXPECT_FLOAT_EQ(-10.0f, Engine().clientBufferParams.back().fVolume) << "first frame: overall 0 dB less 10";
    EXPECT_EQ(64, Engine().clientBufferParams.back().ucPan);

    // A sound 90° to the side: pan 64 + 64 × 70 / 70 held to 113, volume -1 dB.
    snd::VirtualPanning panning(ai::CameraGetYaw() + 90.0f, 64.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // The multiplier of 0.5 works from the floor of -96 dB: a panning volume of -1 dB is 95 above
    // it, and half of that gives -48.5 dB.
    device.SetPanning(&panning, 0.5f);
    Step();
    const _SND_tdstClientBufferParam& set = Engine().clientBufferParams.back();
    // The panning value is cut to a byte on its way to the engine, so the same cast is made here
    // before comparing.
    EXPECT_EQ(static_cast<uint8_t>(panning.GetPanning()), set.ucPan);
    EXPECT_NE(64, set.ucPan);
    EXPECT_FLOAT_EQ((panning.GetVolume() + 96.0f) * 0.5f - 96.0f, set.fVolume);
    device.SetPanning(nullptr, 1.0f);

    // Overall sound off: the base volume is silence and a panning multiplier 0.
    ai::AiOptionsManager::GetInstance().SetOverallSoundEnable(false);
    // The overall setting is taken up when the device resumes, hence the pause and resume before
    // the base volume is read.
    device.ResPause();
    device.ResResume();
    EXPECT_FLOAT_EQ(-96.0f, device.GetBaseVolume());
    // A multiplier of 1 is asked for and 0 is kept, so panning cannot make the voice heard while
    // the overall sound is off.
    device.SetPanning(&panning, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, device.GetPanningMultiplier());
    // The panning is a local of this test, so the device is told to let go of it before it goes
    // out of scope.
    device.SetPanning(nullptr, 1.0f);
}

TEST_F(SoundDeviceTest, PauseWritesTheStatesAndHoldsTheVoice)
{
    SoundDevice& device = Activate(InitFile(DeviceKeys()).Override("m_forceFlatLinesTransitionDuration", "10"));
    device.SetForceFlatLines(true);
    // The first 16 ms frame completes the 10 ms transition and the second sets the flag, so the
    // pause finds settled flat lines.
    Run(2, 16);
    // A false written from outside, so that the true found after the pause must come from the
    // device.
    ai::VariableSetValue(ai::ResPtr(kFlatVariable), false);
    // Forgets the calls made so far; the lists below are compared whole.
    Engine().Take();
    device.ResPause();
    EXPECT_TRUE(Variable<bool>(kFlatVariable));
    EXPECT_EQ(std::vector<std::string>{"SND_fn_vPauseClientBuffer"}, VoiceCalls());
    device.ResResume();
    // The parameters go out before the voice resumes, so it does not sound for a moment with old
    // volume or pan.
    EXPECT_EQ((std::vector<std::string>{"SND_fn_vSetParamClientBuffer", "SND_fn_vResumeClientBuffer"}), VoiceCalls());
}

TEST_F(SoundDeviceTest, LeavingFlushesAndDestroysTheVoiceBeforeTheBuffersGo)
{
    Activate(DeviceKeys());
    Engine().Take();
    Enter("w5_z02_n020");
    const std::vector<std::string> calls = VoiceCalls();
    // Counted from the end, because other client-buffer calls may come before these two.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ("SND_fn_lFlushQueueClientBuffer", calls[calls.size() - 2]);
    EXPECT_EQ("SND_fn_vDestroyClientBuffer", calls.back());

    // A device destroyed without deactivation destroys its voice too.
    Engine().Take();
    {
        // Belongs to no node: its keys are read and it is activated by hand, and the closing brace
        // runs the destructor without a deactivation. The voice has to go there, since the engine
        // was queued pointers into the device's buffers.
        ai::SoundDevice loose;
        ReadInit(loose, InitFile(DeviceKeys()).Text());
        loose.OnActivate();
    }
    const std::vector<std::string> after = VoiceCalls();
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ("SND_fn_lFlushQueueClientBuffer", after[after.size() - 2]);
    EXPECT_EQ("SND_fn_vDestroyClientBuffer", after.back());
}

TEST_F(SoundDeviceTest, AFailedVoiceGivesTwoBuffersAndPassesItsHandleOn)
{
    ResetEngine(0);
    // Makes both the creation and the queueing report failure. With a reported size of 0 the
    // device falls back to its smallest count, two buffers, and still queues them, passing the -1
    // it was given as the voice.
    Engine().clientBufferHandle = -1;
    Engine().clientBufferQueueResult = -1;
    SoundDevice& device = Activate(DeviceKeys());
    EXPECT_EQ(-1, device.GetVoice());
    EXPECT_EQ(2u, device.GetBufferCount());
    ASSERT_EQ(2u, Engine().clientBufferQueue.size());
    EXPECT_EQ(-1, Engine().clientBufferQueue[0].voice);
}

TEST_F(SoundDeviceTest, DivisorsThatAreNotPositiveKeepTheirDefaults)
{
    // The messages are raised while the keys are read, so the capture starts before activation.
    oxa::test::DebuggerCapture capture;
    SoundDevice& device = Activate(InitFile(DeviceKeys())
                                       .Override("m_signalDisplayAmplitude", "0")
                                       .Override("m_signalDisplayTimeSlice", "-1")
                                       .Override("m_movingDotSpeed[0]", "0")
                                       .Override("m_movingDotSpeed[1]", "0"));
    EXPECT_TRUE(capture.Contains("m_signalDisplayAmplitude"));
    EXPECT_TRUE(capture.Contains("m_signalDisplayTimeSlice"));
    EXPECT_TRUE(capture.Contains("m_movingDotSpeed[0]"));
    // The default amplitude of 50: 25 gives half scale; the dots move at
    // one display (0.1 s) a second.
    device.SetTargetSignal({25.0f, 0.0f, -0.25f}, {});
    // The crossfade from silence, dropped so that the next buffer shows the settled value.
    NextBuffer(device);
    EXPECT_EQ(8191, NextBuffer(device)[10]);
    // Read after the buffers, since each of them steps a frame and moves the dots. One display of
    // 0.1 s in a second makes 0.1 × 0.1 = 0.01 in the 100 ms below.
    const float before = device.GetDotPosition(0);
    Step(100);
    EXPECT_NEAR(before + 0.01f, device.GetDotPosition(0), 1e-5f);
}

TEST_F(SoundDeviceTest, ShakesAndFadesRunAWholeNumberOfOscillations)
{
    struct Case {
        float most, random, count;
    };
    // The results fit 1 + (most - 1) × random with the product rounded to the nearest whole,
    // halves up: 3 × 0.5 = 1.5 becomes 2 and gives 3, while 3 × 0.1 = 0.3 becomes 0 and gives 1. A
    // maximum of 0 or NaN gives no oscillation.
    for (const Case& c : {Case{4.0f, 0.0f, 1.0f}, Case{4.0f, 0.99f, 4.0f}, Case{4.0f, 0.5f, 3.0f},
                          Case{4.0f, 0.1f, 1.0f}, Case{4.0f, 1.0f / 6.0f, 2.0f}, Case{1.0f, 0.7f, 1.0f},
                          Case{0.0f, 0.9f, 0.0f}, Case{std::nanf(""), 0.5f, 0.0f}})
        EXPECT_FLOAT_EQ(c.count, SoundDevice::RandomCycleCount(c.most, c.random)) << c.most << " " << c.random;
}

TEST_F(SoundDeviceTest, TheDisplaysShowTheSignalAndStopWithoutPower)
{
    // The periods of the shakes and fades are made so long that none should disturb the image in
    // the few frames drawn here.
    SoundDevice& device = Activate(InitFile(DeviceKeys())
                                       .Override("m_removePowerTransitionDuration", "20")
                                       .Override("m_shakingPeriod[0]", "100000000")
                                       .Override("m_shakingPeriod[1]", "100000000")
                                       .Override("m_fadingPeriod", "100000000"));
    // The displays have to be in place before the handles below look for them by name.
    DisplayMaterial& front = AddDisplay("front", 32, 16);
    DisplayMaterial& back = AddDisplay("back", 32, 16);
    ai::ResPtr frontHandle("global.displays.front"), backHandle("global.displays.back");
    device.SetDisplays(frontHandle, backHandle);
    EXPECT_EQ(front.GetTexture(), device.GetFrontTexture());
    Step();
    // Silent signals draw flat lines through the middle row (8) of both.
    for (DisplayMaterial* display : {&front, &back}) {
        // Lit means any colour at all: the mask leaves out the top byte, so an opaque black texel
        // does not count.
        const Texels texels = Read(*display);
        uint32_t lit = 0;
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 32; ++x)
                if (texels.At(x, y) & 0x00FFFFFFu) {
                    ++lit;
                    EXPECT_NEAR(8.0, y, 1.0) << x << "," << y;
                }
        // Of the 32 columns most must carry the line; without this count a display left black
        // would pass the row check above.
        EXPECT_GT(lit, 25u);
    }
    // A loud front signal leaves the middle row for most columns.
    device.SetSignal({40.0f, 25.0f, 0.0f}, {});
    // 25 Hz over a display of 0.1 s is two and a half periods, at 40 / 50 of the full amplitude,
    // so the line crosses the middle only in passing.
    Step();
    const Texels loud = Read(front);
    uint32_t away = 0;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            if ((y < 6 || y > 10) && (loud.At(x, y) & 0x00FFFFFFu))
                ++away;
    EXPECT_GT(away, 10u);

    // Without power the last image stays.
    device.SetPowerRemoved(true);
    // 48 ms in all for a 20 ms transition: enough to end the fade and set the flag one frame
    // later.
    Run(3, 16);
    ASSERT_TRUE(device.IsPowerRemoved());
    // A marker the device would paint over. If it is still there after a frame, nothing was drawn.
    Write(front, 0xFF123456u);
    Step();
    EXPECT_EQ(0xFF123456u, Read(front).At(5, 5));
    device.ClearDisplays();
    EXPECT_EQ(nullptr, device.GetFrontTexture());
}

TEST_F(SoundDeviceTest, ADisplayThatIsNoMaterialRaisesTheCastError)
{
    SoundDevice& device = Activate(DeviceKeys());
    // The first handle leads to a variable, so the cast to a material fails. Nothing is placed
    // under the second name, and the exception is expected from the first.
    ai::ResPtr variable(kPowerVariable), none("global.displays.none");
    EXPECT_ANY_THROW(device.SetDisplays(variable, none));
}

// Played reports from another thread against the frames' refills: every
// report is answered by exactly one queued buffer.
TEST_F(SoundDeviceTest, StressOfPlayedReportsFromAnotherThread)
{
    // 62 full buffers plus two make 64, so the reports can run well ahead of the frames. The size
    // must be set before activation.
    ResetEngine(1470 * 62);  // 64 buffers
    // Set so the engine does not keep a copy of the samples for each of some 100000 refills.
    Engine().keepQueuedSamples = false;
    SoundDevice& device = Activate(DeviceKeys());
    const uint32_t buffers = device.GetBufferCount();
    constexpr uint32_t kReports = 100000;
    // Starts with the buffers queued on activation. Only this thread raises the count and only the
    // mixer raises the reports, so once the mixer sees reported below queued, that stays true
    // until it acts.
    std::atomic<uint32_t> queued{buffers};
    std::atomic<uint32_t> reported{0};
    std::thread mixer([&] {
        // A buffer is reported only once it was queued, as an engine does.
        while (reported.load() < kReports) {
            if (reported.load() < queued.load()) {
                SoundDevice::OnBufferPlayed(device.GetVoice(), nullptr, reinterpret_cast<uintptr_t>(&device));
                // Raised after the call has returned, so when the count reaches kReports no report
                // is still on its way into the device.
                reported.fetch_add(1);
            } else {
                std::this_thread::yield();
            }
        }
    });
    while (reported.load() < kReports) {
        // Cleared just before the frame, so the size afterwards is that frame's refills and each
        // is counted once.
        Engine().clientBufferQueue.clear();
        Step();
        queued.fetch_add(static_cast<uint32_t>(Engine().clientBufferQueue.size()));
        // Drops the recorded calls, which would otherwise grow for as long as the loop runs.
        Engine().Take();
    }
    mixer.join();
    Engine().clientBufferQueue.clear();
    // Reports that came in after the loop's last frame are still waiting; this one answers them.
    Step();
    queued.fetch_add(static_cast<uint32_t>(Engine().clientBufferQueue.size()));
    // 100000 refills and the 64 buffers of the start make 100064. Fewer would mean a lost report,
    // more a buffer queued twice.
    EXPECT_EQ(kReports + buffers, queued.load()) << "every report refilled once";
    EXPECT_EQ(0u, device.GetWaitingCount());
}

} // namespace
} // namespace ai_bench
