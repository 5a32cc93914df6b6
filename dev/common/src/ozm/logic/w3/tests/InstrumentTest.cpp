#include "VantrelScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vt_music_instrument.h>

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using ai::rail_key;
using Instrument = ai::w3_vt_music_instrument;

std::string Note(uint32_t i) { return vantrel::InstrumentVariable("note" + std::to_string(i)); }
std::string Rail(uint32_t i) { return vantrel::In(vantrel::kRoom, "sel_rail" + std::to_string(i)); }
std::string Video(uint32_t i) { return vantrel::In(vantrel::kRoom, "sel_video" + std::to_string(i)); }
std::string Hotspot(uint32_t i) { return vantrel::In(vantrel::kRoom, "sel_hs" + std::to_string(i)); }
bool SoundPlaying(uint32_t tuned, uint32_t selector, uint32_t note)
{
    ResPtr sound(("global." + vantrel::NoteSound(tuned, selector, note)).c_str());
    return ai::SoundIsPlaying(sound);
}

class InstrumentTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The recording engine's events last a minute: a note sounds on.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        ContextTable global = vantrel::VantrelGlobal();
        vantrel::AddInstrumentGlobal(global);
        Describe(global);
        Describe(ContextTable(vantrel::kElsewhere).Add("floor", "geometry"));
    }
    Instrument& EnterRoom(uint8_t n0, uint8_t n1, uint8_t n2, uint32_t firstNote = 6,
                          const std::string& init = InitFile(vantrel::InstrumentKeys()).Text())
    {
        const uint8_t notes[] = {n0, n1, n2};
        for (uint32_t i = 0; i < 3; ++i)
            ai::VariableSetValue(ResPtr(Note(i).c_str()), notes[i]);
        ContextTable room(vantrel::kRoom);
        vantrel::AddInstrument(room, init, firstNote);
        Describe(room);
        Enter(vantrel::kRoom);
        Instrument& instrument = Logic<Instrument>(vantrel::In(vantrel::kRoom, "instrument"));
        Step();
        instrument.GetSignalRailKey().Connect(m_KeySlot);
        instrument.GetSignalSelectorsAtZero().Connect(m_ZeroSlot);
        return instrument;
    }
    static void Range(uint32_t selector, float& min, float& max)
    {
        ai::CursorRailGetRange(ResPtr(Rail(selector).c_str()), min, max);
    }

    std::vector<rail_key> m_Keys;
    uint32_t m_Zeros = 0;
    tavik_test::FunctionSlot<rail_key> m_KeySlot{[this](rail_key key) { m_Keys.push_back(key); }};
    tavik_test::FunctionSlot<> m_ZeroSlot{[this] { ++m_Zeros; }};
};

TEST_F(InstrumentTest, ReadsItsKeysInOrder)
{
    Instrument& instrument = EnterRoom(0, 0, 0);
    KeyLog log;
    ReadInit(instrument, InitFile(vantrel::InstrumentKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(vantrel::InstrumentKeys()));
}

// A grab lets the slider rise only as far as the power left allows.
TEST_F(InstrumentTest, GrabsLimitTheSliderToTheRemainingPower)
{
    struct Case {
        int8_t power;
        uint8_t notes[3];
        uint32_t selector;
        float max;
    };
    for (const Case& c : {Case{10, {4, 3, 0}, 2, 3.0f / 12}, Case{10, {4, 3, 0}, 0, 7.0f / 12},
                          Case{0, {0, 5, 0}, 1, 0.0f}, Case{0, {0, 0, 0}, 1, 0.0f}, Case{36, {0, 0, 0}, 0, 1.0f},
                          Case{20, {0, 0, 0}, 1, 1.0f}}) {
        vantrel::SetPower(c.power);
        Instrument& instrument = EnterRoom(c.notes[0], c.notes[1], c.notes[2]);
        EXPECT_EQ(static_cast<uint8_t>(c.power - c.notes[0] - c.notes[1] - c.notes[2]),
                  instrument.GetRemainingPower());
        // Notes above the power leave the slider nothing to rise by.
        const ClickResult click = ClickDirect(Hotspot(c.selector));
        EXPECT_TRUE(click.handled && click.stop);
        EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(Rail(c.selector).c_str())));
        float min = -1.0f, max = -1.0f;
        Range(c.selector, min, max);
        EXPECT_FLOAT_EQ(0.0f, min);
        EXPECT_FLOAT_EQ(c.max, max) << int(c.power) << " selector " << c.selector;
        ai::CursorRailRelease(ResPtr(Rail(c.selector).c_str()));
        Enter(vantrel::kElsewhere);
    }
}

// Each key frame crossed emits the chord as it was before the step; the
// release emits the chord reached, and the video settles on its key frame.
TEST_F(InstrumentTest, CrossingKeyFramesEmitsTheChordBeforeEachStepAndTheReleaseTheFinalOne)
{
    vantrel::SetPower(36);
    Instrument& instrument = EnterRoom(0, 0, 0);
    for (uint32_t note = 1; note <= 3; ++note)
        vantrel::MoveRail(Rail(1), vantrel::PositionOfNote(note));
    EXPECT_EQ(3u, instrument.GetNote(1));
    ASSERT_EQ(3u, m_Keys.size());
    EXPECT_EQ((rail_key{0, 0, 0}), m_Keys[0]);
    EXPECT_EQ((rail_key{0, 1, 0}), m_Keys[1]);
    EXPECT_EQ((rail_key{0, 2, 0}), m_Keys[2]);
    vantrel::MoveRail(Rail(1), vantrel::PositionOfNote(3) + 0.03f);
    EXPECT_EQ(3u, m_Keys.size()) << "inside a note nothing is heard";
    vantrel::ReleaseRail(Rail(1), vantrel::PositionOfNote(3) + 0.03f);
    ASSERT_EQ(4u, m_Keys.size());
    EXPECT_EQ((rail_key{0, 3, 0}), m_Keys[3]);
    EXPECT_FALSE(vantrel::Enabled(Hotspot(0)));
    ASSERT_TRUE(RunUntil([] { return !vantrel::Playing(Video(1)); }, 100));
    EXPECT_NEAR(21, vantrel::VideoFrame(Video(1)), 1) << "note 3's key frame";
    EXPECT_TRUE(vantrel::Enabled(Hotspot(0)));
    // The power left is the one taken before the last step, as the chord
    // heard with it.
    EXPECT_EQ(36 - 2, instrument.GetRemainingPower());
}

// Kept: key frames are told by the file's spacing while the notes are
// counted five frames apart, so with a spacing of 3 frame 7 counts as a key
// frame inside note 0 and is heard.
TEST_F(InstrumentTest, KeyFramesFollowTheFilesSpacingWhileNotesCountFiveFrames)
{
    vantrel::SetPower(36);
    const float frame7 = 1.0f / 63;
    EnterRoom(0, 0, 0);
    vantrel::MoveRail(Rail(0), frame7);
    EXPECT_TRUE(m_Keys.empty());
    Enter(vantrel::kElsewhere);
    Instrument& spaced =
        EnterRoom(0, 0, 0, 6, InitFile(vantrel::InstrumentKeys()).Override("m_nb_frames_between_keyframes", "3").Text());
    vantrel::MoveRail(Rail(0), frame7);
    ASSERT_EQ(1u, m_Keys.size());
    EXPECT_EQ((rail_key{0, 0, 0}), m_Keys[0]);
    EXPECT_EQ(0u, spaced.GetNote(0));
    EXPECT_EQ(7u, vantrel::VideoFrame(Video(0)));
}

// The note's sound follows it through the timer; on the statue nothing
// sounds and the timer stays still.
TEST_F(InstrumentTest, NoteSoundsFollowTheNotesThroughTheTimerUnlessOnTheStatue)
{
    vantrel::SetPower(36);
    vantrel::SetFlag(vantrel::Flag("tuned"), true);
    Instrument& instrument = EnterRoom(2, 0, 0);
    EXPECT_TRUE(SoundPlaying(1, 0, 2)) << "a saved note sounds at once";
    vantrel::MoveRail(Rail(0), vantrel::PositionOfNote(4));
    EXPECT_TRUE(instrument.GetNoteTimer().IsStarted());
    EXPECT_TRUE(SoundPlaying(1, 0, 2));
    Run(20, 20);
    Step();
    EXPECT_FALSE(SoundPlaying(1, 0, 2));
    EXPECT_TRUE(SoundPlaying(1, 0, 4));
    EXPECT_EQ(4u, instrument.GetSoundingNote(0));
    Enter(vantrel::kElsewhere);
    EXPECT_EQ(4u, Variable<uint8_t>(Note(0)));

    vantrel::SetFlag(vantrel::InstrumentVariable("on_statue"), true);
    ResPtr heard(("global." + vantrel::NoteSound(1, 0, 4)).c_str());
    ai::SoundStop(heard);
    Instrument& onStatue = EnterRoom(4, 0, 0);
    EXPECT_EQ(0u, onStatue.GetSoundingNote(0));
    vantrel::MoveRail(Rail(0), vantrel::PositionOfNote(6));
    EXPECT_FALSE(onStatue.GetNoteTimer().IsStarted());
    Run(20, 20);
    for (uint32_t n = 1; n <= 12; ++n)
        EXPECT_FALSE(SoundPlaying(1, 0, n)) << n;
}

TEST_F(InstrumentTest, GlowsAndGlareGrowWithTheShareOfPowerOnTheStatue)
{
    struct Case {
        int8_t power;
        bool onStatue;
        uint8_t notes[3];
        float ratio;
    };
    for (const Case& c : {Case{10, true, {4, 3, 0}, 0.7f}, Case{0, true, {0, 0, 0}, 0.0f},
                          Case{10, false, {4, 3, 0}, 0.0f}, Case{100, true, {2, 2, 0}, 0.04f}}) {
        vantrel::SetPower(c.power);
        vantrel::SetFlag(vantrel::InstrumentVariable("on_statue"), c.onStatue);
        EnterRoom(c.notes[0], c.notes[1], c.notes[2]);
        const bool visible = c.ratio > 0.05f;
        for (uint32_t i = 0; i < 8; ++i) {
            ResPtr glow(vantrel::In(vantrel::kRoom, "fig_glow" + std::to_string(i)).c_str());
            EXPECT_FLOAT_EQ(c.ratio, ai::GeometryGetBlendAlpha(glow));
            EXPECT_EQ(visible, ai::GeometryIsVisible(glow)) << int(c.power);
        }
        for (uint32_t i = 0; i < 4; ++i) {
            ResPtr glare(vantrel::In(vantrel::kRoom, "glare" + std::to_string(i)).c_str());
            EXPECT_FLOAT_EQ(0.85f * c.ratio, ai::GeometryGetBlendAlpha(glare));
            EXPECT_EQ(visible, ai::GeometryIsVisible(glare));
        }
        Enter(vantrel::kElsewhere);
    }
}

// With every note at 0 and the flap lowered the first view of the middle
// panel plays the intro, once.
TEST_F(InstrumentTest, TheIntroPlaysOnTheFirstViewOfTheMiddlePanel)
{
    vantrel::SetPower(36);
    EnterRoom(0, 0, 0);
    ResPtr middle(vantrel::In(vantrel::kRoom, "sel1").c_str());
    ai::PanelGetSignalEnterFrustum(middle).Emit(middle.GetPtr());
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(vantrel::Playing(Video(i))) << i;
        EXPECT_FALSE(vantrel::Enabled(Hotspot(i)));
    }
    ASSERT_TRUE(RunUntil([] { return !vantrel::Playing(Video(0)) && !vantrel::Playing(Video(2)); }, 100));
    EXPECT_TRUE(vantrel::Enabled(Hotspot(1))) << "the intro's end gives the sliders back";
    ai::PanelGetSignalEnterFrustum(middle).Emit(middle.GetPtr());
    EXPECT_FALSE(vantrel::Playing(Video(1)));

    // A saved note, or the flap raised, leaves the panel's view alone.
    Enter(vantrel::kElsewhere);
    EnterRoom(0, 1, 0);
    ai::PanelGetSignalEnterFrustum(middle).Emit(middle.GetPtr());
    EXPECT_FALSE(vantrel::Playing(Video(0)));
    Enter(vantrel::kElsewhere);
    vantrel::SetFlag(vantrel::InstrumentVariable("bavette"), false);
    EnterRoom(0, 0, 0);
    EXPECT_FALSE(vantrel::Enabled(Hotspot(0))) << "no sliders with the flap raised";
    ai::PanelGetSignalEnterFrustum(middle).Emit(middle.GetPtr());
    EXPECT_FALSE(vantrel::Playing(Video(0)));
    vantrel::SetFlag(vantrel::InstrumentVariable("bavette"), true);
    EXPECT_TRUE(vantrel::Enabled(Hotspot(0))) << "lowering the flap gives them";
}

// The reset runs every selector back to frame 1; the signal comes once the
// last of them stops.
TEST_F(InstrumentTest, ResetSelectorsSignalsZeroOnceTheLastVideoIsBack)
{
    vantrel::SetPower(36);
    Instrument& instrument = EnterRoom(2, 5, 1);
    EXPECT_TRUE(SoundPlaying(0, 1, 5));
    instrument.ResetSelectors();
    Step();
    EXPECT_FALSE(SoundPlaying(0, 1, 5));
    EXPECT_EQ((rail_key{0, 0, 0}), instrument.GetNotes());
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(vantrel::Enabled(Hotspot(i)));
    ASSERT_TRUE(RunUntil([this] { return m_Zeros > 0; }, 200));
    EXPECT_EQ(1u, m_Zeros);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(vantrel::Playing(Video(i)));
        EXPECT_EQ(1u, vantrel::VideoFrame(Video(i)));
    }
}

// A saved note past 12 would index past the key frames and the sounds; a
// frame before the first note's once gave a wrapped note. Both are held to
// the instrument's notes.
TEST_F(InstrumentTest, NotesStayInTheInstrumentsRange)
{
    vantrel::SetPower(36);
    Instrument* instrument = nullptr;
    {
        oxa::test::DebuggerCapture capture;
        instrument = &EnterRoom(200, 13, 12, 1);
        EXPECT_NE(std::string::npos, capture.Text().find(Note(0))) << capture.Text();
    }
    EXPECT_EQ((rail_key{0, 0, 12}), instrument->GetNotes());
    // The video's first note stands at frame 1 here: position 0 shows it.
    vantrel::MoveRail(Rail(0), 0.0f);
    EXPECT_EQ(0u, instrument->GetNote(0));
    vantrel::MoveRail(Rail(0), 1.0f);
    EXPECT_EQ(12u, instrument->GetNote(0));
    Run(20, 20);
    Step();
    EXPECT_TRUE(SoundPlaying(0, 0, 12));
}

} // namespace
} // namespace ai_bench
