/*
 * Runs a SequenceFader over a row of geometries and reads back the alphas, the sounds started and
 * the finished signals. SetUp() puts the geometries and sounds into the global context, Make()
 * then builds a fader that finds them there by name, and the tests drive it with frames of 50 ms,
 * half of one geometry's 100 ms step. The fader works with a count of entries faded in from the
 * front of the row, so a target of 3 means entries 0 to 2. An alpha set by one fader stays on the
 * geometry after that fader has gone.
 */
#include "world/AlphaGeometry.h"
#include "world/BlockWorld.h"

#include <ozm_ai_tavik/SequenceFader.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/SoundResource.h>

#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using ai::SequenceFader;

using ai_logic_test::AlphaGeometry;

// The block world with a row of five geometries "global.g0" to "global.g4",
// whose entry 2 is left empty in the fader's row, and the sounds
// "global.in" and "global.out", with sound loading on.
class SequenceFaderTest : public BlockWorld {
protected:
    void SetUp() override
    {
        BlockWorld::SetUp();
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        engine.eventHandle = 0x5000;
        engine.eventLength = 60.0f;
        for (int i = 0; i < 5; ++i) {
            m_Row.push_back(new AlphaGeometry());
            m_Row.back()->SetName(("g" + std::to_string(i)).c_str());
            Manager()->GetGlobalContext()->AddResource(m_Row.back());
        }
        for (const char* name : {"in", "out"}) {
            m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
            m_Sounds.back()->Init();
            Manager()->GetGlobalContext()->AddResource(new tavik::SoundResource(name, m_Sounds.back().get()));
        }
    }
    void TearDown() override
    {
        // The world goes first, because its sound resources were given plain pointers to the
        // sounds that m_Sounds owns.
        BlockWorld::TearDown();
        m_Sounds.clear();
    }

    // A fader over the row with 100 ms a geometry and both sounds.
    std::unique_ptr<SequenceFader> Make(SequenceFader::FadingMethod method = SequenceFader::FADING_METHOD_BLEND_ALPHA)
    {
        auto fader = std::make_unique<SequenceFader>(method);
        // The third entry names no resource, yet it still counts as a place in the row: the row
        // has five entries, and m_Row[2] is never touched by the fader.
        for (const char* name : {"global.g0", "global.g1", "NULL", "global.g3", "global.g4"}) {
            ResPtr geometry(name);
            fader->AddGeometry(geometry);
        }
        fader->SetGeometryFadingSpeed(100);
        ResPtr in("global.in");
        ResPtr out("global.out");
        fader->SetSound(in, out);
        fader->GetSignalFadingFinished().Connect(m_Finished);
        return fader;
    }
    // The blend alphas of the row.
    std::vector<float> Alphas() const
    {
        std::vector<float> alphas;
        for (const AlphaGeometry* geometry : m_Row)
            alphas.push_back(geometry->m_Blend);
        return alphas;
    }
    // Index 0 is "in" and index 1 is "out", the order in which SetUp() makes them.
    uint32_t Played(size_t sound) const { return m_Sounds[sound]->GetInstanceNumber(); }
    void Steps(int count)
    {
        // Two frames of 50 ms make the 100 ms of one geometry, so count is a number of entries
        // stepped through.
        for (int i = 0; i < 2 * count; ++i)
            Frame(50);
    }

    struct Finished : oxa::DescArg1<void, SequenceFader*>::FunctionMember<Finished> {
        // The slot is bound to this very object, so m_Finished has to stay in place while a fader
        // is connected to it.
        Finished() : FunctionMember(this, &Finished::On) {}
        void On(SequenceFader*) { ++count; }
        int count = 0;
    } m_Finished;
    std::vector<AlphaGeometry*> m_Row;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
};

TEST_F(SequenceFaderTest, FadeToStepsOneGeometryAtATimeWithItsSoundAndSignalsOnceAtTheEnd)
{
    auto fader = Make();
    fader->SetTo(0);
    // SetTo() has signalled already, so the count starts again for the fade alone.
    m_Finished.count = 0;
    fader->FadeTo(4);
    EXPECT_EQ(1u, Played(0));
    Frame(50);
    EXPECT_FLOAT_EQ(0.5f, m_Row[0]->m_Blend);
    EXPECT_FLOAT_EQ(0.0f, m_Row[1]->m_Blend);
    Frame(50);
    EXPECT_FLOAT_EQ(1.0f, m_Row[0]->m_Blend);
    // The empty entry takes its own step and sound.
    Steps(3);
    // Two single frames and Steps(3) make 400 ms, enough for the four entries 0 to 3. The -1 is
    // the value m_Row[2] started with.
    EXPECT_EQ((std::vector<float>{1, 1, -1, 1, 0}), Alphas());
    EXPECT_EQ(4u, Played(0));
    EXPECT_EQ(1, m_Finished.count);
    EXPECT_EQ(4u, fader->GetCount());
    EXPECT_FALSE(fader->IsFading());

    fader->FadeTo(1);
    Frame(50);
    EXPECT_FLOAT_EQ(0.5f, m_Row[3]->m_Blend);
    // From 4 down to 1 the entries 3, 2 and 1 go out in that order, which takes 300 ms and starts
    // three "out" sounds; the 350 ms run here cover it.
    Steps(3);
    EXPECT_EQ((std::vector<float>{1, 0, -1, 0, 0}), Alphas());
    EXPECT_EQ(3u, Played(1));
    EXPECT_EQ(2, m_Finished.count);

    // To the count it has: the signal at once, nothing played.
    fader->FadeTo(1);
    EXPECT_EQ(3, m_Finished.count);
    EXPECT_EQ(4u, Played(0));
    EXPECT_EQ(3u, Played(1));
}

TEST_F(SequenceFaderTest, SetToAndSpeedZeroSetTheRowAtOnceAndTargetsAreHeldToTheRow)
{
    auto fader = Make();
    fader->SetTo(3);
    EXPECT_EQ((std::vector<float>{1, 1, -1, 0, 0}), Alphas());
    EXPECT_EQ(1, m_Finished.count);
    // Setting the count it already has still signals, so a caller waiting for the signal is not
    // left hanging.
    fader->SetTo(3);
    EXPECT_EQ(2, m_Finished.count);

    // A step in progress stops where it is.
    fader->FadeTo(5);
    Frame(50);
    fader->SetTo(1);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_EQ((std::vector<float>{1, 0, -1, 0, 0}), Alphas());
    // Further frames prove that the step of entry 3, half done when SetTo() came, does not go on
    // afterwards.
    Steps(2);
    EXPECT_EQ((std::vector<float>{1, 0, -1, 0, 0}), Alphas());

    // Past the row: the whole row and no further.
    fader->SetTo(9);
    EXPECT_EQ(5u, fader->GetCount());
    EXPECT_EQ(5u, fader->GetTargetValue());
    fader->SetTo(0);
    fader->FadeTo(12);
    EXPECT_EQ(5u, fader->GetTargetValue());
    // Five entries need 500 ms; the sixth step shows that nothing runs on past the end of the row.
    Steps(6);
    EXPECT_EQ((std::vector<float>{1, 1, -1, 1, 1}), Alphas());
    EXPECT_EQ(5u, fader->GetCount());

    fader->SetGeometryFadingSpeed(0);
    const uint32_t played = Played(1);
    // With a speed of zero FadeTo() acts like SetTo(): the row is set before any frame runs, and
    // no "out" sound starts.
    fader->FadeTo(2);
    EXPECT_EQ((std::vector<float>{1, 1, -1, 0, 0}), Alphas());
    EXPECT_FALSE(fader->IsFading());
    EXPECT_EQ(played, Played(1));
}

TEST_F(SequenceFaderTest, ANewTargetDuringAStepKeepsTheStepAndPauseHoldsIt)
{
    auto fader = Make();
    fader->SetTo(0);
    m_Finished.count = 0;
    fader->FadeTo(3);
    Frame(50);
    // The new target comes when entry 0 is half in. That step is first finished up to 1, without a
    // second "in" sound, and then the fader turns round.
    fader->FadeTo(0);
    EXPECT_EQ(1u, Played(0));
    Frame(50);
    EXPECT_FLOAT_EQ(1.0f, m_Row[0]->m_Blend);
    fader->Pause();
    // These 200 ms would be enough to fade entry 0 out completely if the pause did not hold it.
    Steps(2);
    EXPECT_FLOAT_EQ(1.0f, m_Row[0]->m_Blend);
    fader->Resume();
    Frame(50);
    EXPECT_FLOAT_EQ(0.5f, m_Row[0]->m_Blend);
    Frame(50);
    EXPECT_FLOAT_EQ(0.0f, m_Row[0]->m_Blend);
    EXPECT_FLOAT_EQ(0.0f, m_Row[1]->m_Blend);
    EXPECT_EQ(1u, Played(1));
    // The target of 3 was given up on the way, so the one signal belongs to the arrival at 0.
    EXPECT_EQ(1, m_Finished.count);
}

TEST_F(SequenceFaderTest, TheMethodSaysWhichAlphaChangesAndOnlyGeometriesJoinTheRow)
{
    const struct {
        SequenceFader::FadingMethod method;
        float blend, vertex;
    } cases[] = {{SequenceFader::FADING_METHOD_BLEND_ALPHA, 1, -1},
                 {SequenceFader::FADING_METHOD_VERTEX_DIFFUSE_ALPHA, -1, 1},
                 {SequenceFader::FADING_METHOD_BOTH, 1, 1},
                 {SequenceFader::FadingMethod(7), -1, -1}};
    for (const auto& c : cases) {
        // The row is shared by the faders of all four cases, so both alphas go back to -1, which
        // then means "not written". The last case uses a value outside the named methods, and
        // neither alpha is written.
        m_Row[0]->m_Blend = m_Row[0]->m_Vertex = -1.0f;
        auto fader = Make(c.method);
        fader->SetTo(1);
        EXPECT_FLOAT_EQ(c.blend, m_Row[0]->m_Blend) << c.method;
        EXPECT_FLOAT_EQ(c.vertex, m_Row[0]->m_Vertex) << c.method;
    }

    SequenceFader fader(SequenceFader::FADING_METHOD_BLEND_ALPHA);
    ResPtr sound("global.in");
    // The name resolves to a resource of another kind, which is refused by an exception before the
    // row grows; an entry that names nothing is accepted, as in Make().
    EXPECT_THROW(fader.AddGeometry(sound), oxa::Exception);
    EXPECT_EQ(0u, fader.GetGeometryCount());
}

TEST_F(SequenceFaderTest, ACopyFadesOnWithAnInterpolatorOfItsOwn)
{
    auto fader = Make();
    fader->SetTo(0);
    SequenceFader copy(*fader);
    // The original is destroyed before the copy fades, so the copy cannot lean on anything the
    // original owned.
    fader.reset();
    copy.FadeTo(2);
    Steps(2);
    EXPECT_EQ((std::vector<float>{1, 1, -1, 0, 0}), Alphas());
    SequenceFader assigned(SequenceFader::FADING_METHOD_VERTEX_DIFFUSE_ALPHA);
    // Assignment brings over the row and the count reached, here five entries with two of them in,
    // replacing the empty row that assigned had.
    assigned = copy;
    EXPECT_EQ(5u, assigned.GetGeometryCount());
    EXPECT_EQ(2u, assigned.GetCount());
}

} // namespace
} // namespace ai_test
