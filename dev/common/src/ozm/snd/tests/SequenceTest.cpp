/*
 * Plays short sequences on the recording engine and judges them mostly by their trace: which
 * sounds started, which waits ran, and when loops and stops came. The usual path is
 * MakeSequence(), then AddFamilly() on the sequence it stored, then Init(), PlaySequence() and
 * Frames() to let time pass. The fixture's tracer collects the lines, and FamillyLines() and
 * Started() pick out those of one family. Request 7 is marked as not playing by default, so sounds
 * end at once; tests that need a sounding one clear that mark first.
 */
#include "SoundFixture.h"

#include <ozm_snd/Familly.h>
#include <ozm_snd/Rules.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/SoundTracer.h>

#include <base/ErrorManager.h>
#include <base/TextOutputDevice.h>

#include <algorithm>

namespace snd_test {
namespace {

// Keeps the trace lines of the sequences, without their time stamps.
class LineTracer : public snd::SoundTracer {
public:
    // Reduces a line to the part that does not depend on time, so tests can compare it exactly.
    void WriteLine(const char* text) override
    {
        std::string line(text);
        const size_t brace = line.find('}');
        // Drops everything up to the brace and the two characters after it: with the brace at
        // index 8, the kept text starts at index 11. At least two characters must follow the
        // brace, since substr throws when started past the end. A line without a brace is kept
        // whole.
        if (brace != std::string::npos)
            line = line.substr(brace + 3);
        // The empty check comes first because back() on an empty string is undefined.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// Gathers everything written into one string, so a test can search for a fragment however the
// report was split up.
class CaptureDevice : public oxa::TextOutputDevice {
public:
    CaptureDevice() : oxa::TextOutputDevice(false) {}
    void Write(const char* text) override { written += text; }
    std::string written;
};

class SequenceTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // Read before it is replaced, so that TearDown() can give it back.
        m_PreviousTracer = snd::Manager::GetTracer();
        snd::Manager::SetTracer(&m_Tracer);
        // Every request ends as soon as it is checked.
        Engine().playing[7] = 0;
    }

    void TearDown() override
    {
        // The sequence goes first, while the tracer it may still write to is set. The old tracer
        // is then restored before m_Tracer dies with the fixture.
        m_Sequence.reset();
        snd::Manager::SetTracer(m_PreviousTracer);
        SoundTest::TearDown();
    }

    // The loop count is the number of repeats: 0 plays once and 1 plays twice. References from an
    // earlier call dangle after this one, because the stored sequence is replaced.
    snd::Sequence& MakeSequence(std::vector<const char*> soundNames, int32_t loops = 0)
    {
        m_Sequence = std::make_unique<snd::Sequence>("music");
        m_Sequence->SetInitNbLoop(new snd::InitValueConst<int32_t>(loops));
        for (const char* name : soundNames) {
            // Neither the sound nor the initial value is deleted here; both are handed over as raw
            // pointers.
            auto* sound = new snd::Sound(name, 1, 1);
            Fill(sound->GetDefaultSetting(), {});
            m_Sequence->AddSound(sound);
        }
        return *m_Sequence;
    }

    // Needs a sequence from MakeSequence(), and sound names that were given to it. A name may
    // occur twice, as in {"F", "F"}. The returned reference lets a test change waits, volume or
    // rules before Init().
    snd::Familly& AddFamilly(const char* name, std::vector<const char*> soundNames, uint32_t picker = 0,
                             int32_t loops = 0)
    {
        auto* familly = new snd::Familly(name, static_cast<snd::ListPicker::EType>(picker), m_Sequence.get());
        for (const char* sound : soundNames)
            familly->GetSoundList().Insert(m_Sequence->GetSound(sound));
        familly->SetInitNbLoop(new snd::InitValueConst<int32_t>(loops));
        // No pause between sounds by default, which keeps the tests short; a test about waits sets
        // its own.
        familly->SetInitWaitTime(new snd::InitValueConst<float>(0.0f));
        m_Sequence->AddFamilly(familly);
        return *familly;
    }

    // Time passes only through these calls: 40 frames at the default 100 ms make 4 seconds.
    void Frames(int count, uint32_t ms = 100)
    {
        for (int i = 0; i < count; ++i)
            Frame(ms);
    }

    // Returns the family's lines in order without their prefix: " <f> Sound started: A" becomes
    // "Sound started: A". The leading space belongs to the prefix because LineTracer leaves it in
    // place. Lines about rule evaluation are left out, so they do not disturb exact comparisons.
    std::vector<std::string> FamillyLines(const char* familly)
    {
        std::vector<std::string> found;
        const std::string prefix = std::string(" <") + familly + "> ";
        for (const std::string& line : m_Tracer.lines) {
            if (line.compare(0, prefix.size(), prefix) == 0 && line.find("Evaluate") == std::string::npos)
                found.push_back(line.substr(prefix.size()));
        }
        return found;
    }

    // Names of the started sounds in order, repeats included.
    std::vector<std::string> Started(const char* familly)
    {
        std::vector<std::string> names;
        for (const std::string& line : FamillyLines(familly)) {
            // Searching backwards from position 0 can match only at the start of the line. The
            // prefix is 15 characters long, which is where the name begins.
            if (line.rfind("Sound started: ", 0) == 0)
                names.push_back(line.substr(15));
        }
        return names;
    }

    LineTracer m_Tracer;
    snd::SoundTracer* m_PreviousTracer = nullptr;
    std::unique_ptr<snd::Sequence> m_Sequence;
};

// Counts how often the sequence signals its end. The slot holds a pointer to this object, so the
// counter must stay where it was built. As a local in a test it is gone before TearDown() destroys
// the sequence.
class EndedCounter {
public:
    explicit EndedCounter(snd::Sequence& sequence) : m_Slot(this, &EndedCounter::OnEnded)
    {
        sequence.GetEndedSignal().Connect(m_Slot);
    }
    int count = 0;

private:
    void OnEnded() { ++count; }
    oxa::DescArg0<void>::FunctionMember<EndedCounter> m_Slot;
};

TEST_F(SequenceTest, InitLoadsItsBankSetAndInitialisesSoundsAndFamilies)
{
    // The bank set name is "Sequence_" followed by the sequence's name, here "music". The engine
    // has to know it before Init() asks for it.
    Engine().knownBankSets.insert("Sequence_music");
    snd::Sequence& sequence = MakeSequence({"a"});
    AddFamilly("f", {"a"});
    sequence.Init();
    EXPECT_TRUE(sequence.IsInit());
    EXPECT_TRUE(sequence.GetSound("a")->IsInit());
    EXPECT_TRUE(sequence.GetFamillyList()[0]->IsInit());
    const auto calls = Engine().Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SND_fn_hLoadBankSetASync(Sequence_music, 1)"), calls.end());
    // Destroyed here rather than in TearDown(), so that the unload call can still be checked.
    m_Sequence.reset();
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_hUnLoadBankSetASync").size(), 1u);
}

TEST_F(SequenceTest, InOrderFamilyLoopsThenStopsWithoutASecondBetweenWait)
{
    snd::Sequence& sequence = MakeSequence({"A", "B", "C"});
    // One repeat over three sounds gives six starts, A B C twice.
    snd::Familly& familly = AddFamilly("f", {"A", "B", "C"}, snd::ListPicker::kInOrder, 1);
    EndedCounter ended(sequence);
    sequence.Init();
    sequence.PlaySequence();
    Frames(40);
    EXPECT_EQ(Started("f"), (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
    // Every line that is not a sound start, cut before " for" so that the durations play no part.
    std::vector<std::string> waits;
    for (const std::string& line : FamillyLines("f")) {
        if (line.rfind("Sound started", 0) != 0)
            waits.push_back(line.substr(0, line.find(" for")));
    }
    // The begin wait appears only in the first pass, and the pass after "Loop: 1" has two between
    // waits where the first has three.
    EXPECT_EQ(waits, (std::vector<std::string>{
                         "Waiting Begin Familly", "Waiting Between Sound", "Waiting Between Sound",
                         "Waiting Between Sound", "Waiting End Familly", "Loop: 1", "Waiting Between Sound",
                         "Waiting Between Sound", "Waiting End Familly", "Stop"}));
    EXPECT_TRUE(familly.IsEnded());
    EXPECT_EQ(sequence.GetState(), snd::Sequence::kStopped);
    // The family looped, yet the sequence signals its end just once.
    EXPECT_EQ(ended.count, 1);
}

TEST_F(SequenceTest, SpeedFactorScalesEveryWait)
{
    snd::Sequence& sequence = MakeSequence({"A", "B"});
    // A factor of 0.5 halves the waits: 4.0 seconds are traced as 2.00.
    sequence.SetInitSpeedFactor(new snd::InitValueConst<float>(0.5f));
    snd::Familly& familly = AddFamilly("f", {"A", "B"});
    familly.SetInitWaitTimeBegin(new snd::InitValueConst<float>(4.0f));
    familly.SetInitWaitTime(new snd::InitValueConst<float>(4.0f));
    familly.SetInitWaitTimeEnd(new snd::InitValueConst<float>(4.0f));
    sequence.Init();
    sequence.PlaySequence();
    // 100 frames are 10 seconds, enough for the three scaled waits of 2 seconds.
    Frames(100);
    std::vector<std::string> waits;
    for (const std::string& line : FamillyLines("f")) {
        // Only lines that give a duration are wanted here.
        if (line.find(" for ") != std::string::npos)
            waits.push_back(line);
    }
    EXPECT_EQ(waits, (std::vector<std::string>{"Waiting Begin Familly for 2.00s", "Waiting Between Sound for 2.00s",
                                              "Waiting End Familly for 2.00s"}));
}

TEST_F(SequenceTest, PickersCoverTheirList)
{
    for (uint32_t picker : {snd::ListPicker::kRandom, snd::ListPicker::kShuffle}) {
        snd::Sequence& sequence = MakeSequence({"A", "B", "C", "D"});
        AddFamilly("f", {"A", "B", "C", "D"}, picker);
        // The lines of the previous picker would otherwise be counted as starts of this one.
        m_Tracer.lines.clear();
        sequence.Init();
        sequence.PlaySequence();
        Frames(40);
        std::vector<std::string> started = Started("f");
        // Both pickers must start four sounds. A random pick may repeat a name, so only the
        // shuffle is also checked for having used all four; sorting removes its order.
        ASSERT_EQ(started.size(), 4u);
        if (picker == snd::ListPicker::kShuffle) {
            std::sort(started.begin(), started.end());
            EXPECT_EQ(started, (std::vector<std::string>{"A", "B", "C", "D"}));
        }
    }
}

TEST_F(SequenceTest, SequenceLoopsRestartFamiliesWithoutTheirBeginWait)
{
    // The repeat is on the sequence, while the family itself has none, so the second "A" comes
    // from the sequence restarting it.
    snd::Sequence& sequence = MakeSequence({"A"}, 1);
    AddFamilly("f", {"A"});
    EndedCounter ended(sequence);
    sequence.Init();
    sequence.PlaySequence();
    Frames(40);
    EXPECT_EQ(Started("f"), (std::vector<std::string>{"A", "A"}));
    const auto lines = FamillyLines("f");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Waiting Begin", 0) == 0; }),
              1);
    EXPECT_EQ(sequence.GetLoop(), 1);
    EXPECT_EQ(ended.count, 1);
    // This line belongs to the sequence and has no family prefix, so it is looked up in the full
    // trace.
    EXPECT_NE(std::find(m_Tracer.lines.begin(), m_Tracer.lines.end(), "Loop Sequence"), m_Tracer.lines.end());
}

TEST_F(SequenceTest, SynchronisedFamilyFollowsAndStopsWithItsLeader)
{
    snd::Sequence& sequence = MakeSequence({"L", "F"});
    snd::Familly& leader = AddFamilly("leader", {"L"});
    // The leader starts only after half a second, so a follower that ignored it would have time to
    // run ahead and play both of its sounds.
    leader.SetInitWaitTimeBegin(new snd::InitValueConst<float>(0.5f));
    snd::Familly& follower = AddFamilly("follower", {"F", "F"});
    follower.SyncOnFamillyName("leader");
    sequence.Init();
    sequence.PlaySequence();
    Frames(40);
    EXPECT_EQ(Started("leader"), (std::vector<std::string>{"L"}));
    // One start follows the leader's; the second waits for a start that never comes.
    EXPECT_EQ(Started("follower"), (std::vector<std::string>{"F"}));
    // The follower still has an "F" left to play, but ends with its leader instead of waiting on.
    EXPECT_TRUE(follower.IsEnded());
    const auto lines = FamillyLines("follower");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WaitSync ended"), lines.end());
}

TEST_F(SequenceTest, RulesGateTheFamily)
{
    snd::Sequence& sequence = MakeSequence({"A", "B"});
    snd::Familly& gate = AddFamilly("gate", {"A"});
    // One second is ten frames, so the gate is still in its begin wait when the first check comes
    // after five.
    gate.SetInitWaitTimeBegin(new snd::InitValueConst<float>(1.0f));
    snd::Familly& gated = AddFamilly("gated", {"B"});
    // Plays only while "gate" does not.
    gated.AddRule(new snd::FamillyPlaying(&sequence, "gate", false));
    sequence.Init();
    sequence.PlaySequence();
    // The gate has not started a sound yet, but a family in its begin wait already counts as
    // playing, so the gated one is held back.
    Frames(5);
    EXPECT_TRUE(Started("gated").empty());
    Frames(40);
    EXPECT_EQ(Started("gated"), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(gate.IsEnded());
}

TEST_F(SequenceTest, RuleOnAMissingFamilyIsReportedAndCountsAsIdle)
{
    CaptureDevice capture;
    oxa::ErrorManager& errors = *oxa::ErrorManager::GetSingletonInstance();
    const uint32_t category = snd::Manager::GetErrorId();
    oxa::TextOutputDevice* previous = errors.GetOutputDevice(category);
    // Holds a reference to the previous device while it is not registered; it is released once the
    // device is back in place.
    if (previous)
        previous->Reserve();
    errors.RegisterOutputDevice(category, &capture);

    snd::Sequence& sequence = MakeSequence({"A"});
    snd::Familly& familly = AddFamilly("f", {"A"});
    // The family receives the rule, and the pointer is kept only to question it later, while the
    // sequence still lives.
    auto* playing = new snd::FamillyPlaying(&sequence, "nobody", true);
    familly.AddRule(playing);
    sequence.Init();
    // Put back right after Init(), so the captured text is what was reported up to the end of that
    // call, and the local device is no longer registered when it is destroyed.
    errors.RegisterOutputDevice(category, previous);
    if (previous)
        previous->Release();
    EXPECT_NE(capture.written.find("nobody"), std::string::npos);
    EXPECT_EQ(playing->GetFamilly(), nullptr);
    // The rule asks for the family to be playing, so an idle answer makes it false.
    EXPECT_FALSE(playing->Evaluate());
}

TEST_F(SequenceTest, StopForceFadeFadesTheNamedFamilyOnItsOwnTime)
{
    // Removes the mark that ends request 7, so that both sounds are still sounding when the stop
    // comes.
    Engine().playing.clear();
    snd::Sequence& sequence = MakeSequence({"A", "B"});
    AddFamilly("one", {"A"});
    AddFamilly("two", {"B"});
    sequence.Init();
    sequence.PlaySequence();
    Frames(3);
    // Empties the log, so that only the calls of the stop remain in it.
    Take();
    // The general fade of 2 seconds goes to "one", and "two" gets its own 0.5. Both requests have
    // the id 7, so the duration is what tells the two calls apart.
    sequence.StopSequenceForceFade("two", 2.0f, 0.5f);
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vStopSoundRequestWithFade"),
              (std::vector<std::string>{"SND_fn_vStopSoundRequestWithFade(7, 2, 0)",
                                        "SND_fn_vStopSoundRequestWithFade(7, 0.5, 0)"}));
    // The state changes with the call itself, without another frame and without waiting for the
    // fades.
    EXPECT_EQ(sequence.GetState(), snd::Sequence::kStopped);
}

TEST_F(SequenceTest, PausedSequenceStandsStill)
{
    snd::Sequence& sequence = MakeSequence({"A"});
    snd::Familly& familly = AddFamilly("f", {"A"});
    // Ten seconds keep the family in its begin wait for the whole test, which runs only eight
    // frames.
    familly.SetInitWaitTimeBegin(new snd::InitValueConst<float>(10.0f));
    sequence.Init();
    sequence.PlaySequence();
    Frames(2);
    const uint32_t time = sequence.GetTime();
    const float playTime = familly.GetPlayTime();
    sequence.PauseSequence();
    Frames(5);
    EXPECT_EQ(sequence.GetTime(), time);
    EXPECT_FLOAT_EQ(familly.GetPlayTime(), playTime);
    sequence.ResumeSequence();
    Frames(1);
    // Time goes on from where it stood: the 500 ms spent paused are not made up for.
    EXPECT_EQ(sequence.GetTime(), time + 100);
}

TEST_F(SequenceTest, VolumeGlideReachesTheSoundingInstance)
{
    Engine().playing.clear();
    snd::Sequence& sequence = MakeSequence({"A"});
    sequence.SetInitVolume(new snd::InitValueConst<float>(-3.0f));
    snd::Familly& familly = AddFamilly("f", {"A"});
    familly.SetInitVolume(new snd::InitValueConst<float>(-1.0f));
    sequence.Init();
    sequence.PlaySequence();
    Frames(2);
    snd::Sound& sound = *sequence.GetSound("A");
    ASSERT_TRUE(sound.IsPlaying());
    // The initial volumes add up: -3 from the sequence and -1 from the family.
    EXPECT_FLOAT_EQ(sound.GetInstance(0)->GetVolumeAi(), -4.0f);
    // The glide starts from 0 and is separate from the initial volume, so halfway, after 500 of
    // 1000 ms, it stands at -5.
    sequence.SetVolumeAiSequence(-10.0f, 1000);
    Frames(5);
    EXPECT_FLOAT_EQ(sequence.GetVolumeAi(), -5.0f);
    Frames(1);
    // -3 - 1 - 5 = -9: the instance carries the glide value from the frame before, when the
    // sequence stood at -5.
    EXPECT_FLOAT_EQ(sound.GetInstance(0)->GetVolumeAi(), -9.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(sequence.GetVolumeAi(), -10.0f);
    EXPECT_FALSE(sequence.IsGliding());
    // The glide is limited to the silent volume.
    sequence.SetVolumeAiSequence(-200.0f, 100);
    // One frame covers the whole 100 ms glide, so the limited target of -96 is reached at once.
    Frames(1);
    EXPECT_FLOAT_EQ(sequence.GetVolumeAi(), -96.0f);
}

} // namespace
} // namespace snd_test
