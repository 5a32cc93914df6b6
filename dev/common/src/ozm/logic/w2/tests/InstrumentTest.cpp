#include "Zone3Scene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_instrument_music.h>

#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/Resource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kInstrumentNode = "w2_z03_n071";
const std::string kLogic = zone3::In(kInstrumentNode, "w2_instrument_music");

using Notes = std::vector<uint16_t>;

class InstrumentTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z03_n070");
        ai::InitAi_w2();
        zone3::DescribeInstrumentShared(*this);
    }
    ai::w2_instrument_music& EnterInstrument(const InitFile& init = InitFile(zone3::InstrumentKeys(kInstrumentNode)),
                                             uint32_t frames = zone3::kWheelFrames)
    {
        ContextTable table(kInstrumentNode);
        zone3::AddInstrument(table, init.Text(), frames);
        Describe(table);
        Enter(kInstrumentNode);
        return Logic<ai::w2_instrument_music>(kLogic);
    }
    void Leave()
    {
        Describe(ContextTable("w2_z03_n070").Add("floor", "geometry"));
        Enter("w2_z03_n070");
    }
    // Still frames, `ms` in all.
    void Wait(uint32_t ms)
    {
        for (; ms > 0; ms -= std::min(ms, zone3::kLongestStep))
            Step(std::min(ms, zone3::kLongestStep));
    }
    static Notes Window(const ai::w2_instrument_music& instrument)
    {
        return Notes(std::begin(instrument.Notes()), std::end(instrument.Notes()));
    }
    static float Saved(uint32_t wheel) { return Variable<float>(std::string(zone3::kComm1) + zone3::kWheelNames[wheel]); }
    static bool CaptionShown(uint32_t wheel)
    {
        return ai::WidgetIsVisible(ResPtr(zone3::In(kInstrumentNode, std::string("captions.") + zone3::kCaptions[wheel]).c_str()));
    }
    static std::string ConsoleText()
    {
        const tavik::ConsolePage* page = tavik::Console::GetSingletonInstance()->GetPage(ai::ConsoleGetActivePage());
        std::string text;
        if (!page)
            return text;
        for (auto line = page->GetText().Begin(); line != page->GetText().End(); ++line)
            text += std::string(line->c_str()) + "\n";
        return text;
    }
    static tavik::Resource* LogicResource() { return ResPtr(kLogic.c_str()).GetPtr(); }

    zone3::Wheels m_wheels{*this, kInstrumentNode};
};

TEST_F(InstrumentTest, ReadsItsKeysInOrder)
{
    ai::w2_instrument_music& instrument = EnterInstrument();
    KeyLog log;
    ReadInit(instrument, InitFile(zone3::InstrumentKeys(kInstrumentNode)).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone3::InstrumentKeys(kInstrumentNode)));
}

// Both bounds of each note are open; a turn between the two kinds is none.
TEST_F(InstrumentTest, ALengthMakesAShortOrALongNoteOfTheHeldWheel)
{
    ai::w2_instrument_music& instrument = EnterInstrument();
    struct Case {
        uint32_t wheel;
        uint32_t length;
        uint16_t note;
    };
    for (const Case& c : {Case{0, 401, 10}, Case{0, 599, 10}, Case{1, 450, 20}, Case{2, 500, 30}, Case{0, 400, 0},
                          Case{0, 600, 0}, Case{0, 750, 0}, Case{0, 900, 0}, Case{0, 901, 11}, Case{1, 1099, 21},
                          Case{2, 1000, 31}, Case{2, 1100, 0}, Case{1, 100, 0}}) {
        m_wheels.PlayNote(c.wheel, c.length);
        EXPECT_EQ((Notes{c.note, 0, 0}), Window(instrument)) << c.length << " ms on wheel " << c.wheel;
        // The window is cleared once no note has followed for the reset time.
        Wait(3001);
        EXPECT_EQ((Notes{0, 0, 0}), Window(instrument));
    }
}

// The first note after a clear is only stored; each later one is compared
// and the tune emitted. A two-note solution matches either end of the
// window, a three-note one only the whole window; a match clears it, and the
// note after lands in the second slot and is compared at once.
TEST_F(InstrumentTest, TheWindowIsComparedAfterEachNoteAndClearedByAMatch)
{
    ai::w2_instrument_music& instrument = EnterInstrument();
    zone3::TuneLog log(instrument);
    m_wheels.PlayNote(2, 500);
    EXPECT_EQ(std::vector<uint8_t>{}, log.Tunes());
    m_wheels.PlayNote(0, 500);
    m_wheels.PlayNote(1, 500);
    EXPECT_EQ((std::vector<uint8_t>{7, 0}), log.Tunes()) << "30, 10: none; 30, 10, 20: the last two";
    EXPECT_EQ((Notes{0, 0, 0}), Window(instrument));
    EXPECT_EQ(1u, instrument.NoteCount());

    m_wheels.PlayNote(0, 1000);
    EXPECT_EQ((Notes{0, 11, 0}), Window(instrument));
    m_wheels.PlayNote(1, 1000);
    m_wheels.PlayNote(2, 1000);
    EXPECT_EQ((std::vector<uint8_t>{7, 0, 7, 7, 1}), log.Tunes()) << "0, 11 / 0, 11, 21 / 11, 21, 31";

    // The first two notes of a window match a two-note solution too.
    m_wheels.PlayNote(1, 1000);
    m_wheels.PlayNote(0, 1000);
    EXPECT_EQ((std::vector<uint8_t>{7, 0, 7, 7, 1, 7, 3}), log.Tunes()) << "0, 21 / 0, 21, 11";
    // A three-note solution out of order is none.
    Wait(3001);
    m_wheels.PlayNote(2, 1000);
    m_wheels.PlayNote(0, 1000);
    m_wheels.PlayNote(1, 1000);
    EXPECT_EQ(7u, log.Tunes().back()) << "31, 11, 21";
}

TEST_F(InstrumentTest, RowsLeftEmptyMatchTwoNonNotes)
{
    ai::w2_instrument_music& instrument = EnterInstrument(InitFile(zone3::InstrumentKeys(kInstrumentNode))
                                                              .Override("m_resultatOmni[4][0]", "0")
                                                              .Override("m_resultatOmni[4][1]", "0")
                                                              .Override("m_resultatOmni[4][2]", "0"));
    zone3::TuneLog log(instrument);
    m_wheels.PlayNote(0, 700);
    m_wheels.PlayNote(0, 700);
    EXPECT_EQ(std::vector<uint8_t>{4}, log.Tunes());
}

// A note ends once the wheel has stood still for longer than the stop time,
// that time counted in; a shorter stop goes on with the same note. The
// wheel's sound starts with its first turn.
TEST_F(InstrumentTest, AWheelStandingStillEndsItsNote)
{
    ai::w2_instrument_music& instrument = EnterInstrument();
    m_wheels.Grab(1);
    m_wheels.Turn(1, 4, 40);
    EXPECT_EQ(1u, SoundInstances("shared.sound.string1"));
    Step(40);
    m_wheels.Turn(1, 4, 40);
    EXPECT_EQ(0u, instrument.NoteCount()) << "a stop of 40 ms goes on with the note";
    // The stop time counts from the frame after the first still one.
    Run(3, 40);
    EXPECT_EQ(0u, instrument.NoteCount());
    Step(40);
    EXPECT_EQ(1u, instrument.NoteCount()) << "still for more than 100 ms";
    EXPECT_EQ((Notes{20, 0, 0}), Window(instrument)) << "360 ms of turns and 120 still";
    EXPECT_EQ(1u, SoundInstances("shared.sound.string1")) << "started once";
    // Standing on adds nothing to a closed note; the release analyses none.
    Run(10, 40);
    m_wheels.Release(1);
    EXPECT_EQ(1u, instrument.NoteCount());
    EXPECT_FALSE(instrument.IsGrabbed());
}

TEST_F(InstrumentTest, AHoldWithoutTurnsIsOneNoteUnlessANoteWasClosedSince)
{
    ai::w2_instrument_music& instrument = EnterInstrument();
    // The first hold counts from the grab.
    m_wheels.Grab(0);
    Run(5, 100);
    m_wheels.Release(0);
    EXPECT_EQ((Notes{10, 0, 0}), Window(instrument));
    // That note was closed and the wheel has not turned since.
    m_wheels.Grab(0);
    Run(5, 100);
    m_wheels.Release(0);
    EXPECT_EQ(1u, instrument.NoteCount());
}

TEST_F(InstrumentTest, CaptionsShowWhileAWheelSoundsWhenSubtitlesAreOn)
{
    EnterInstrument();
    ai::AiOptionsManager::GetInstance().SetSubtitlesEnable(false);
    m_wheels.Grab(2);
    m_wheels.Turn(2, 2, 40);
    EXPECT_FALSE(CaptionShown(2));
    m_wheels.Release(2);
    ai::AiOptionsManager::GetInstance().SetSubtitlesEnable(true);
    m_wheels.Grab(2);
    m_wheels.Turn(2, 2, 40);
    EXPECT_TRUE(CaptionShown(2));
    EXPECT_FALSE(CaptionShown(0));
    Step(40);
    EXPECT_FALSE(CaptionShown(2)) << "gone when the wheel stands";
    m_wheels.Turn(2, 1, 40);
    m_wheels.Release(2);
    EXPECT_FALSE(CaptionShown(2)) << "gone at the release";
}

// Released positions are written and put back on the rails at the next
// arrival; a saved position outside the rail's range puts the wheel at its
// start.
TEST_F(InstrumentTest, WheelPositionsAreKeptAcrossVisits)
{
    EnterInstrument();
    m_wheels.Grab(1);
    ai::CursorRailSetControlPointPosition(m_wheels.Rail(1), 0.75f);
    m_wheels.Release(1);
    EXPECT_FLOAT_EQ(0.75f, Saved(1));
    EXPECT_FLOAT_EQ(0.0f, Saved(0));
    Leave();
    ai::VariableSetValue(ResPtr((std::string(zone3::kComm1) + zone3::kWheelNames[2]).c_str()), std::nanf(""));
    ai::VariableSetValue(ResPtr((std::string(zone3::kComm1) + zone3::kWheelNames[0]).c_str()), 0.25f);
    oxa::test::DebuggerCapture capture;
    EnterInstrument();
    EXPECT_FLOAT_EQ(0.25f, ai::CursorRailGetControlPointPosition(m_wheels.Rail(0)));
    EXPECT_FLOAT_EQ(0.75f, ai::CursorRailGetControlPointPosition(m_wheels.Rail(1)));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(m_wheels.Rail(2)));
    EXPECT_TRUE(capture.Contains(zone3::kWheelNames[2]));
    // The wheel's video follows its rail, over frames 1 to the one before
    // the last.
    const ResPtr video(zone3::In(kInstrumentNode, "wheel1.states.turn").c_str());
    ai::CursorRailSetControlPointPosition(m_wheels.Rail(1), 1.0f);
    EXPECT_EQ(zone3::kWheelFrames - 1, ai::VideoGetCurrentFrame(video));
    ai::CursorRailSetControlPointPosition(m_wheels.Rail(1), 0.0f);
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(video));
}

// A one-frame wheel video has no frame before its last: it stays on its
// only frame instead of going to one far past its end.
TEST_F(InstrumentTest, AOneFrameWheelVideoStaysOnItsFrame)
{
    EnterInstrument(InitFile(zone3::InstrumentKeys(kInstrumentNode)), 1);
    const ResPtr video(zone3::In(kInstrumentNode, "wheel0.states.turn").c_str());
    for (const float position : {1.0f, 0.5f, 0.0f}) {
        ai::CursorRailSetControlPointPosition(m_wheels.Rail(0), position);
        EXPECT_EQ(1u, ai::VideoGetCurrentFrame(video)) << position;
    }
}

// Leaving the node while a wheel is held lets its rail go without storing
// its position; the hold goes on counting, and the note still ends once the
// wheel stands. The next arrival starts without a hold. A pause and resume
// in between keeps the release unheard.
TEST_F(InstrumentTest, DeactivationWhileHeldReleasesTheRailWithoutStoringIt)
{
    ai::w2_instrument_music& instrument = EnterInstrument();
    zone3::TuneLog log(instrument);
    m_wheels.PlayNote(0, 500);
    m_wheels.Grab(1);
    m_wheels.Turn(1, 10, 40);
    LogicResource()->Deactivate();
    EXPECT_FALSE(ai::CursorRailIsGrabbed(m_wheels.Rail(1)));
    EXPECT_FLOAT_EQ(0.0f, Saved(1));
    EXPECT_TRUE(instrument.IsGrabbed());
    instrument.ResPause();
    instrument.ResResume();
    ai::CursorRailGrab(m_wheels.Rail(1), true);
    m_wheels.Release(1);
    EXPECT_FLOAT_EQ(0.0f, Saved(1)) << "the release connection stayed disabled";
    Run(4, 40);
    EXPECT_EQ((std::vector<uint8_t>{0}), log.Tunes()) << "10, 20";
    LogicResource()->Activate();
    EXPECT_FALSE(instrument.IsGrabbed());
}

// A position variable that names nothing is reported at the release, and the
// hold still ends.
TEST_F(InstrumentTest, AReleaseToAMissingVariableStillEndsTheHold)
{
    oxa::test::DebuggerCapture capture;
    ai::w2_instrument_music& instrument = EnterInstrument(
        InitFile(zone3::InstrumentKeys(kInstrumentNode)).Override("m_posWheelName[0]", "global.state.nowhere"));
    m_wheels.PlayNote(0, 500);
    EXPECT_FALSE(instrument.IsGrabbed());
    EXPECT_TRUE(capture.Contains("global.state.nowhere")) << capture.Text();
    Run(10, 40);
    EXPECT_EQ(1u, instrument.NoteCount()) << "no note made of the wheel standing";
}

// Activated again without a deactivation, the instrument still hears each
// frame once: a note keeps its length.
TEST_F(InstrumentTest, ActivatedTwiceItCountsEachFrameOnce)
{
    ai::w2_instrument_music& instrument = EnterInstrument();
    instrument.OnActivate();
    m_wheels.PlayNote(1, 500);
    EXPECT_EQ((Notes{20, 0, 0}), Window(instrument));
}

TEST_F(InstrumentTest, ATraceGoesToTheConsoleInDebug)
{
    ai::w2_instrument_music& instrument =
        EnterInstrument(InitFile(zone3::InstrumentKeys(kInstrumentNode)).Override("m_isDebug", "true"));
    zone3::TuneLog log(instrument);
    m_wheels.PlayNote(0, 500);
    m_wheels.PlayNote(1, 500);
    Wait(3001);
    EXPECT_EQ(std::vector<uint8_t>{0}, log.Tunes());
    const std::string text = ConsoleText();
    for (const char* line : {"**AnalyseNote** -- CurrentNote=1 -- LengthNote=500.00",
                             "**DetectionValidSound** -- Note1=10 -- Note2=20 -- Note3=0", "**Good solution**",
                             "**BetweenNote Expire**"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << " in\n" << text;
}

TEST_F(InstrumentTest, NoTraceWithoutDebug)
{
    EnterInstrument();
    // The console lives on across tests: only what this one adds counts.
    const std::string before = ConsoleText();
    m_wheels.PlayNote(0, 500);
    m_wheels.PlayNote(1, 500);
    EXPECT_EQ(before, ConsoleText());
}

} // namespace
} // namespace ai_bench
