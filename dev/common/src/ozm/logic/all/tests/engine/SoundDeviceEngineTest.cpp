// The sound device against the real sound engine, on its paced null output:
// the engine's own mixing thread plays the device's client-buffer voice and
// reports the played buffers, the frame signal refills them. The output the
// engine mixes is copied on its way to the null output, so that the sound of
// a change can be heard.

#include "toolarch/renderers/rmac/AudioOutput.h"

#include <ozm_ai_all/SoundDevice.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/ResourceManager.h>

#include <ozm_snd/Manager.h>
#include <ozm_snd/ManagerNative.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>
#include <test_support/WaitUntil.h>

#include <base/FileManager.h>
#include <base/Loader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Far longer than any condition needs on a loaded machine; nothing is timed.
bool WaitFor(const std::function<bool()>& condition)
{
    return oxa::test::WaitUntil(condition, std::chrono::seconds(20));
}

// The left channel of what the engine mixed, once asked to record.
class MixedSound {
public:
    // Never destroyed: the mixing thread runs until the sound manager goes,
    // at the program's exit.
    static MixedSound& Get()
    {
        static MixedSound* const sound = new MixedSound();
        return *sound;
    }
    void Record(bool on)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Recording = on;
        if (on)
            m_Left.clear();
    }
    void Append(const int16_t* frames, uint32_t count, uint32_t channels)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Recording || channels == 0)
            return;
        for (uint32_t i = 0; i < count; ++i)
            m_Left.push_back(frames[i * channels]);
    }
    std::vector<int16_t> Left()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Left;
    }
    double Rate() const { return m_Rate; }
    void SetRate(double rate) { m_Rate = rate; }

private:
    std::mutex m_Mutex;
    bool m_Recording = false;
    std::vector<int16_t> m_Left;
    double m_Rate = 0.0;
};

// The engine's paced null output, with each mixed buffer copied on the way.
class CopiedPacedOutput : public SndAudioOutput {
public:
    static std::unique_ptr<SndAudioOutput> Create() { return std::make_unique<CopiedPacedOutput>(); }

    int32_t Initialize() override { return m_Output->Initialize(); }
    int32_t Terminate() override { return m_Output->Terminate(); }
    int32_t OpenStream(uint32_t channels, double rate, uint32_t framesPerBuffer, Callback callback,
                       void* userData) override
    {
        m_Channels = channels;
        m_Callback = callback;
        m_UserData = userData;
        MixedSound::Get().SetRate(rate);
        return m_Output->OpenStream(channels, rate, framesPerBuffer, &CopiedPacedOutput::Mix, this);
    }
    int32_t StartStream() override { return m_Output->StartStream(); }
    int32_t StopStream() override { return m_Output->StopStream(); }
    int32_t CloseStream() override { return m_Output->CloseStream(); }
    const char* GetErrorText(int32_t error) const override { return m_Output->GetErrorText(error); }
    bool CallsBackByItself() const override { return m_Output->CallsBackByItself(); }

private:
    static int32_t Mix(const void* input, void* output, uint32_t frames, double time, void* userData)
    {
        auto* self = static_cast<CopiedPacedOutput*>(userData);
        const int32_t result = self->m_Callback(input, output, frames, time, self->m_UserData);
        MixedSound::Get().Append(static_cast<const int16_t*>(output), frames, self->m_Channels);
        return result;
    }

    std::unique_ptr<SndAudioOutput> m_Output = SndAudioOutput::CreatePacedNullOutput();
    Callback m_Callback = nullptr;
    void* m_UserData = nullptr;
    uint32_t m_Channels = 0;
};

// The game's sound manager over the engine, started once for the program on
// the copied paced output, at full master volume; and the framework with a
// global context holding the device's two state variables, from a data drive
// of the test's own.
class SoundDeviceEngineTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SndAudioOutput::SetFactory(&CopiedPacedOutput::Create);
        snd::ManagerNative::Init(true);
    }

    void SetUp() override
    {
        snd::Manager* manager = snd::Manager::GetSingletonInstance();
        ASSERT_NE(nullptr, manager);
        ASSERT_TRUE(manager->IsInitialized());
        manager->SetVolumeMaster(0.0f);

        m_Data.WriteText("common/binarizer_loader.log", "variables.dsc\n");
        m_Data.WriteText("common/variables.dsc", "resource(variable, power_removed, bool, false)\n"
                                                 "resource(variable, flat_lines, bool, false)\n");
        m_Data.WriteText("shared/binarizer_loader.log", "");
        // The init file names its members in reading order; the rest keep
        // their defaults.
        m_Data.WriteText("device.ai", "m_removePowerVariable(string, global.power_removed)\n"
                                      "m_removePowerTransitionDuration(u32, 1000)\n"
                                      "m_forceFlatLinesVariable(string, global.flat_lines)\n");
        oxa::FileManager& files = oxa::FileManager::Instance();
        ASSERT_EQ(oxa::FileManager::MountOk,
                  files.Mount("/gamedata/", files.NativeToVirtual(m_Data.Native().c_str()).c_str()));
        tavik::Engine::GetSingletonInstance()->GetPreference().Set("autoload.soundloader", "false");
        tavik::Autoloader::GetSingletonInstance()->Reload();
        tavik::ResourceManager::GetSingletonInstance()->LoadStartUpContexts();
    }

    void TearDown() override
    {
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        oxa::FileManager& files = oxa::FileManager::Instance();
        for (const char* mount : {"/gamedata/", "/common/", "/shared/", "/node/"})
            files.Unmount(mount);
        oxa::Loader::ReleaseCachedFiles();
    }

    // A device read from its init file and activated, as its context does.
    static std::unique_ptr<ai::SoundDevice> ActiveDevice()
    {
        auto device = std::make_unique<ai::SoundDevice>();
        ai::InitStruct init("/gamedata/device.ai");
        device->OnLoadInitStruct(init);
        device->OnActivate();
        return device;
    }

    // One frame of the game, as the engine's frame signal runs it.
    void Frame()
    {
        ai::EngineGetSignalDoFrame().Emit(33, ++m_Frame);
    }

    // Refilled buffers so far, from the sound time each buffer moves on.
    static uint32_t Refills(const ai::SoundDevice& device)
    {
        return static_cast<uint32_t>(
            std::lround(device.GetSoundTime() * ai::SoundDevice::kSampleRate / ai::SoundDevice::kSamplesPerBuffer));
    }

    // Whether the engine still knows the voice: flushing a destroyed one fails.
    static bool VoiceAlive(int32_t voice) { return snd::Manager::SIBBE_fn_lFlushQueueClientBuffer(voice) == 0; }

    oxa::test::DebuggerCapture m_Capture;
    oxa::test::TempFolder m_Data{"ozm-ai-all-engine"};
    uint32_t m_Frame = 0;
};

TEST_F(SoundDeviceEngineTest, MixingThreadReportsAndFramesRefillInRingOrder)
{
    auto device = ActiveDevice();

    // The voice holds a tenth of a second (the engine's buffering size at
    // 22050 Hz, 16-bit mono: three buffers) plus two, all queued at once.
    ASSERT_GE(device->GetVoice(), 0);
    const uint32_t count = device->GetBufferCount();
    EXPECT_EQ(2205u * 2 / ai::SoundDevice::kBytesPerBuffer + 2, count);
    EXPECT_EQ(0u, device->GetWaitingCount());
    EXPECT_EQ(count, Refills(*device));
    EXPECT_EQ(0u, device->GetNextBuffer());

    // The engine plays on its own and reports each played buffer; a frame
    // refills exactly those, the ring moving on by as many. Over several
    // turns of the ring, more than the first set is played and refilled.
    uint32_t frames = 0;
    while (Refills(*device) < 4 * count && frames < 100000) {
        ASSERT_TRUE(WaitFor([&] { return device->GetWaitingCount() > 0; }));
        const uint32_t waiting = device->GetWaitingCount();
        EXPECT_LE(waiting, count);
        const uint32_t before = Refills(*device);
        const uint32_t next = device->GetNextBuffer();
        Frame();
        ++frames;
        // Reports may arrive during the frame and are refilled too.
        EXPECT_GE(Refills(*device) - before, waiting);
        EXPECT_EQ((next + Refills(*device) - before) % count, device->GetNextBuffer());
        EXPECT_EQ(Refills(*device) % count, device->GetNextBuffer());
    }
    EXPECT_GE(Refills(*device), 4 * count);

    // Deactivated, the voice goes with its buffers; the engine forgets it.
    const int32_t voice = device->GetVoice();
    device->OnDesactivate();
    EXPECT_EQ(0u, device->GetBufferCount());
    EXPECT_FALSE(VoiceAlive(voice));
}

TEST_F(SoundDeviceEngineTest, ChangeIsHeardCrossfadedOverOneBuffer)
{
    auto device = ActiveDevice();
    ASSERT_GE(device->GetVoice(), 0);
    Frame();  // the first frame sets the voice's volume

    // Silence first: both signals are flat until the change.
    const auto playRefills = [&](uint32_t turns) {
        const uint32_t end = Refills(*device) + turns;
        while (Refills(*device) < end) {
            ASSERT_TRUE(WaitFor([&] { return device->GetWaitingCount() > 0; }));
            Frame();
        }
    };
    playRefills(device->GetBufferCount());
    MixedSound::Get().Record(true);
    playRefills(2);

    // A full-scale 441 Hz tone on the target signal, which plays.
    device->SetTargetSignal({50.0f, 441.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    playRefills(3 * device->GetBufferCount());
    MixedSound::Get().Record(false);
    const std::vector<int16_t> left = MixedSound::Get().Left();
    device.reset();

    // The tone starts from the silence with a ramp one buffer long: quiet at
    // its start, near its full level at its end, and full after it.
    const auto first = std::find_if(left.begin(), left.end(), [](int16_t s) { return std::abs(s) > 0; });
    ASSERT_NE(left.end(), first);
    const auto buffer = static_cast<std::ptrdiff_t>(
        std::lround(MixedSound::Get().Rate() * ai::SoundDevice::kSamplesPerBuffer / ai::SoundDevice::kSampleRate));
    ASSERT_GE(left.end() - first, 2 * buffer);
    const auto peak = [](auto from, auto to) {
        int peak = 0;
        for (auto it = from; it != to; ++it)
            peak = std::max(peak, std::abs(static_cast<int>(*it)));
        return peak;
    };
    const int full = peak(first + buffer, first + 2 * buffer);
    ASSERT_GT(full, 1000);
    EXPECT_LT(peak(first, first + buffer / 4), full / 3);
    EXPECT_GT(peak(first + 3 * buffer / 4, first + buffer), full * 2 / 3);
}

TEST_F(SoundDeviceEngineTest, DestroyedWhilePlayingTheVoiceGoesFirst)
{
    auto device = ActiveDevice();
    const int32_t voice = device->GetVoice();
    ASSERT_GE(voice, 0);
    ASSERT_TRUE(WaitFor([&] { return device->GetWaitingCount() > 0; }));
    Frame();

    // Destroyed without deactivation while the engine plays its buffers: the
    // engine forgets the voice, and its mixing thread, running on, never
    // reaches the freed buffers or device (the sanitizer build would say).
    device.reset();
    EXPECT_FALSE(VoiceAlive(voice));
    MixedSound::Get().Record(true);
    ASSERT_TRUE(WaitFor([] { return MixedSound::Get().Left().size() > 4410; }));
    MixedSound::Get().Record(false);
}

} // namespace
