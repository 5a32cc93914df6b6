// One frame of the sound layer (the frame signal over 200 playing instances
// and 20 sequences, then the engine's synchronisation) against the same
// engine calls made in a plain loop, both over the recording engine.
#include <ozm_snd/Familly.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// With the sequences this makes 220 entries, the number of requests that the plain loop polls in
// each frame.
constexpr int kSounds = 200;
constexpr int kSequences = 20;
// The recording engine keeps every call: its log is emptied this often, in
// both benchmarks alike.
constexpr int kFramesPerLogClear = 64;

class BenchManager : public snd::Manager {
public:
    using snd::Manager::Init;

protected:
    void InitSibbeStruct(_SND_tdstInitStruct*) override {}
};

// Every sound gets the same constant values, those inside the sequences too, so no frame depends
// on a random pick.
void FillSetting(snd::Setting& setting)
{
    setting.SetVolume(new snd::InitValueConst<float>(-3.0f));
    setting.SetPitch(new snd::InitValueConst<float>(1.0f));
    setting.SetNbLoop(new snd::InitValueConst<int32_t>(-1));
}

void BM_ManagerSync(benchmark::State& state)
{
    snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
    engine.Reset();
    engine.eventHandle = 0x5000;
    BenchManager manager;
    manager.Init();

    // Declared after the manager, so the sounds, and the sequences below, are destroyed before it.
    std::vector<std::unique_ptr<snd::Sound>> sounds;
    for (int i = 0; i < kSounds; ++i) {
        sounds.push_back(std::make_unique<snd::Sound>(("sound" + std::to_string(i)).c_str(), 1, 1));
        FillSetting(sounds.back()->GetDefaultSetting());
        sounds.back()->Init();
        sounds.back()->Play();
    }
    std::vector<std::unique_ptr<snd::Sequence>> sequences;
    for (int i = 0; i < kSequences; ++i) {
        auto sequence = std::make_unique<snd::Sequence>(("sequence" + std::to_string(i)).c_str());
        auto* sound = new snd::Sound("voice", 2, 2);
        FillSetting(sound->GetDefaultSetting());
        sequence->AddSound(sound);
        // The family draws from its own list, so the sound is entered there as well as in the
        // sequence. Both are in place before the sequence is initialised and played.
        auto* familly = new snd::Familly("family", snd::ListPicker::kInOrder, sequence.get());
        familly->GetSoundList().Insert(sound);
        sequence->AddFamilly(familly);
        sequence->Init();
        sequence->PlaySequence();
        sequences.push_back(std::move(sequence));
    }
    // Let every sequence start its sound.
    for (int i = 0; i < 3; ++i)
        manager.Sync(16, 0);

    uint32_t frame = 0;
    for (auto _ : state) {
        manager.Sync(16, frame);
        // The log is emptied after frames 64, 128 and so on, inside the timed loop, so its cost
        // counts in both benchmarks.
        if (++frame % kFramesPerLogClear == 0)
            engine.Take();
    }
    engine.Take();
}

void BM_PlainEngineLoop(benchmark::State& state)
{
    snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
    engine.Reset();
    // All 220 entries hold the same handle, 7; each costs one playing check per frame, and a
    // position call when the engine reports it playing.
    std::vector<SND_tdhSoundRequest> requests(kSounds + kSequences, 7);
    uint32_t frame = 0;
    float positions = 0.0f;
    for (auto _ : state) {
        for (SND_tdhSoundRequest request : requests) {
            if (SND_fn_bIsSoundRequestPlaying(request))
                positions += SND_fn_fGetPosSoundRequest(request);
        }
        SND_fn_vSynchroSound();
        // Without this the compiler could drop the sum, whose value is used nowhere else.
        benchmark::DoNotOptimize(positions);
        if (++frame % kFramesPerLogClear == 0)
            engine.Take();
    }
    // Up to 63 frames of calls may still be in the log when the loop ends.
    engine.Take();
}

BENCHMARK(BM_ManagerSync);
BENCHMARK(BM_PlainEngineLoop);

} // namespace
