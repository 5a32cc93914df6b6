// A game sound played through the real sound engine, from a bank and a
// description file written at test time: the way the game plays its sounds,
// from the configuration to the instance's removal at the end.

#include "SoundFolder.h"
#include "toolarch/renderers/rmac/AudioOutput.h"

#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundLoader.h>

#include <sibbe/SndDataWriter.h>
#include <sibbe/SndInterface.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint16_t kSoundId = 7;
constexpr uint16_t kGroup = 2;
constexpr uint32_t kEditorId = kGroup * 65536u + kSoundId;
constexpr uint32_t kRate = 44100;
// Half a second: several output buffers, so that the position moves on
// between frames.
constexpr uint32_t kFrames = kRate / 2;
constexpr float kLength = static_cast<float>(kFrames) / kRate;

// The manager as the game starts it; this platform has nothing to add to the
// engine's start-up record.
class EngineManager : public snd::Manager {
public:
    using snd::Manager::Init;

protected:
    void InitSibbeStruct(_SND_tdstInitStruct*) override {}
};

// Counts the stop events the sound relays.
class StopCounter {
public:
    explicit StopCounter(snd::Sound& sound) : m_Slot(this, &StopCounter::OnStop) { sound.GetStopSignal().Connect(m_Slot); }
    int count = 0;

private:
    void OnStop(snd::Sound&, snd::Instance&) { ++count; }

    snd::Sound::EventSignal::Descriptor::FunctionMember<StopCounter> m_Slot;
};

// The engine on its paced null output (real time, no device), with "/sound/"
// on a folder of the test's own.
class BankSoundPlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousOutput = SndAudioOutput::SetFactory(&SndAudioOutput::CreatePacedNullOutput);
        ASSERT_TRUE(m_Folder.IsMounted());
    }

    void TearDown() override
    {
        m_Manager.reset();
        SndAudioOutput::SetFactory(m_PreviousOutput);
    }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        m_Folder.WriteText(name, std::string(bytes.begin(), bytes.end()));
    }

    // The configuration, a project with one bank set, and its bank: one event
    // playing half a second of a 16-bit mono tone once.
    void WriteSoundData() const
    {
        std::vector<int16_t> tone(kFrames);
        for (uint32_t i = 0; i < kFrames; ++i)
            tone[i] = static_cast<int16_t>(8000.0 * std::sin(i * 0.06));
        SndSampleSpec sample;
        sample.ulId = 1;
        sample.ulRate = kRate;
        sample.ulDecodedLength = kFrames;
        sample.aData.resize(tone.size() * 2);
        std::memcpy(sample.aData.data(), tone.data(), sample.aData.size());
        SndBankWriter bank;
        bank.AddSample(sample);
        bank.AddPlayEvent(kEditorId, 1);
        Write("sounddata/doors.bnk", bank.Bytes());

        SndProjectWriter project;
        project.AddBank("doors.bnk");
        project.AddBankSet("doors", 0, 1);
        project.AddEvent(kEditorId, 0, 0, kLength);
        project.AddName(kEditorId, "door");
        Write("sounddata/game.prj", project.Bytes());

        m_Folder.WriteText("sound.dsc", "script_setting(sounddata, game, en)\n");
    }

    // Saves a sound of the event in its description file, as the sound
    // designers' tool does, and leaves the loader empty.
    static void WriteDescription(snd::SoundLoader& loader)
    {
        auto* sound = new snd::Sound("door", kSoundId, kGroup);
        snd::Setting& setting = sound->GetDefaultSetting();
        setting.SetVolume(new snd::InitValueConst<float>(0.0f));
        setting.SetFadeIn(new snd::InitValueConst<float>(0.0f));
        setting.SetFadeOut(new snd::InitValueConst<float>(0.0f));
        setting.SetPitch(new snd::InitValueConst<float>(1.0f));
        setting.SetNbLoop(new snd::InitValueConst<int32_t>(0));
        loader.AddSound(sound);
        loader.Save("door", kGroup);
        loader.Unload();
    }

    snd_test::SoundFolder m_Folder{"ozm-snd-engine"};
    SndAudioOutput::Factory m_PreviousOutput = nullptr;
    std::unique_ptr<EngineManager> m_Manager;
};

TEST_F(BankSoundPlayTest, InstanceFollowsTheEnginePositionToTheEndAndIsRemoved)
{
    WriteSoundData();
    m_Manager = std::make_unique<EngineManager>();
    m_Manager->Init();
    ASSERT_TRUE(m_Manager->IsInitialized());
    m_Manager->LoadBankSet("doors");
    m_Manager->CommitBankSet();

    snd::SoundLoader& loader = m_Manager->GetLoader();
    WriteDescription(loader);
    loader.Load("door");
    snd::Sound* sound = loader.GetSound("door");
    ASSERT_NE(nullptr, sound);
    sound->Init();
    ASSERT_TRUE(sound->IsInit());
    EXPECT_FLOAT_EQ(kLength, sound->GetLength());
    StopCounter stops(*sound);

    sound->PlayOver();
    ASSERT_EQ(1u, sound->GetInstanceNumber());
    const SND_tdhSoundRequest request = sound->GetInstance(0)->GetHandle();
    ASSERT_NE(snd::Instance::INVALIDE_HANDLE, request);

    // Frames as the game runs them, until the instance goes (or far longer
    // than the sound lasts).
    std::vector<float> positions;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    uint32_t frame = 0;
    while (sound->GetInstanceNumber() != 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = std::chrono::steady_clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
        last = now;
        m_Manager->Sync(static_cast<uint32_t>(elapsed.count()), ++frame);
        if (const snd::Instance* instance = sound->GetInstance(0)) {
            EXPECT_TRUE(instance->IsPlaying());
            positions.push_back(instance->GetPosition());
            // The mix runs on: the engine is where the instance read it, or
            // further (unless it has just ended).
            const float engine = SND_fn_fGetPosSoundRequest(request);
            if (engine != -2.0f) {
                EXPECT_GE(engine, positions.back());
            }
        }
    }

    // Removed at the end, with its stop event, and the engine has forgotten
    // the request.
    EXPECT_EQ(0u, sound->GetInstanceNumber());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(1, stops.count);
    EXPECT_EQ(0, SND_fn_bIsSoundRequestPlaying(request));
    EXPECT_EQ(-2.0f, SND_fn_fGetPosSoundRequest(request));

    // Until then the instance took each position from the engine: moving on
    // through the sound, never back, never past its end.
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_GE(std::set<float>(positions.begin(), positions.end()).size(), 3u);
    EXPECT_GE(positions.front(), 0.0f);
    EXPECT_GT(positions.back(), kLength / 2);
    EXPECT_LE(positions.back(), kLength);

    // Played once it is over: the sound plays again.
    sound->Play();
    EXPECT_EQ(1u, sound->GetInstanceNumber());
}

// A bank or project that does not read is named, by the engine with its
// fault and by the layer with what is lost; the game goes on without those
// sounds.
TEST_F(BankSoundPlayTest, ABankOrProjectThatFailsToLoadIsNamedAndTheGameGoesOnSilent)
{
    struct Case {
        const char* file;
        size_t length;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"sounddata/doors.bnk", 300,
         {"sounddata/doors.bnk is faulty", "The sound bank set \"doors\" could not be loaded"}},
        {"sounddata/game.prj", 50, {"sounddata/game.prj is faulty", "The sound project \"game\" cannot be loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteSoundData();
        m_Folder.WriteText(c.file, m_Folder.ReadText(c.file).substr(0, c.length));
        oxa::test::DebuggerCapture capture;
        m_Manager = std::make_unique<EngineManager>();
        m_Manager->Init();
        ASSERT_TRUE(m_Manager->IsInitialized());
        m_Manager->LoadBankSet("doors");
        m_Manager->CommitBankSet();
        for (const std::string& piece : c.named)
            EXPECT_TRUE(capture.Contains(piece)) << piece << "\n" << capture.Text();

        snd::SoundLoader& loader = m_Manager->GetLoader();
        WriteDescription(loader);
        loader.Load("door");
        snd::Sound* sound = loader.GetSound("door");
        ASSERT_NE(nullptr, sound);
        sound->Init();
        sound->PlayOver();
        m_Manager->Sync(16, 1);
        EXPECT_FALSE(sound->IsPlaying());
        m_Manager.reset();
    }
}

} // namespace
