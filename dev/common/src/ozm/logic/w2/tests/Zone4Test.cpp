/*
 * Runs the logic classes of zone 4, and the ambient sounds of zone 3's node 073, on the test
 * bench. The fixture describes the nodes up front; a test then arrives at one and checks videos,
 * geometry, variables or the journal. Where an outcome depends on chance, the draws are scripted
 * before the arrival that uses them. Tests advance time themselves with Step, Run or RunUntil,
 * which lets them look just before and just after a deadline.
 */
#include "TotemScene.h"
#include "Zone4Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z03_n073.h>
#include <ozm_ai_w2/w2_z04.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using zone3::Enabled;
using zone3::VideoPlaying;
using Lines = std::vector<std::string>;

// The start node, and the place Arrive passes through when a test visits the same node twice.
constexpr const char* kZone4Elsewhere = "w2_z04_n040";

class Zone4Test : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kZone4Elsewhere);
        ai::InitAi_w2();
        Describe(zone4::Zone4Global());
        Describe(totem::TotemGlobal());
        // Each sound is over well before it can start again.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 0.1f;
        Describe(zone4::AmbientShared());
        // A floor and no logic row, so a visit here runs none of the classes under test.
        Describe(ContextTable(kZone4Elsewhere).Add("floor", "geometry"));
        DescribeHerbivore("0.5");
        // The name is given twice because this class is called like its node; the herbivore's
        // class, herbivore_click, is not.
        Describe(NodeWith(zone4::kFootprint, zone4::kFootprint, &zone4::AddFootprintResources, InitFile(zone4::FootprintKeys()).Text()));
        // No resources are added to this node: the sounds its keys name are in the shared context
        // described above.
        Describe(NodeWith(zone4::kAmbient, zone4::kAmbient, nullptr, InitFile(zone4::AmbientKeys()).Text()));
        Describe(totem::TotemNode(totem::kZone4Totem));
    }
    // Describes the node again with another chance. The tests call it before Arrive, so that the
    // new init text is in place when the node is entered.
    void DescribeHerbivore(const std::string& chance)
    {
        Describe(NodeWith(zone4::kHerbivore, "herbivore_click", &zone4::AddHerbivoreResources,
                           InitFile(zone4::HerbivoreKeys(chance)).Text()));
    }
    void Arrive(const char* node)
    {
        // A test may already stand in the node, as in the second turn of a loop; going elsewhere
        // first makes the entry a new visit.
        if (CurrentNode() == node)
            Enter(kZone4Elsewhere);
        Enter(node);
    }
    // Static, so that the captureless lambda handed to RunUntil can call it.
    static std::string H(const char* name) { return totem::In(zone4::kHerbivore, name); }
    // Counts the requests among the sound lines taken from the journal. Taking removes them, so a
    // call whose result is dropped clears the count before a measured stretch.
    uint32_t SoundsStarted()
    {
        uint32_t count = 0;
        for (const std::string& line : GetJournal().Take("sound"))
            count += line.find("SendSoundRequest") != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(Zone4Test, EachClassReadsItsKeysInOrder)
{
    // Tables and creators are paired by position, so a new class needs an entry at the same index
    // in both. The last three classes are expected to read no keys.
    const KeyTable tables[] = {zone4::HerbivoreKeys(), zone4::FootprintKeys(), zone4::AmbientKeys(), totem::BaseKeys(totem::kZone4Totem),
                               {}, {}, {}};
    ai::Ai* (*const creators[])() = {&ai::herbivore_click::Create, &ai::w2_z04_n030::Create,
                                      &ai::w2_z03_n073::Create,    &ai::w2_z04_n080::Create,
                                      &ai::w2_z04_n010::Create,    &ai::w2_z04_n060::Create,
                                      &ai::w2_z04_n070::Create};
    for (size_t i = 0; i < std::size(tables); ++i) {
        std::unique_ptr<ai::Ai> object(creators[i]());
        // The log is not passed to ReadInit, so it has to exist before the reading starts.
        KeyLog log;
        ReadInit(*object, InitFile(tables[i]).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(tables[i])) << i;
    }
}

// --- The herbivore -----------------------------------------------------------------------------

// The herbivore shows when the draw falls below its chance: never at 0, at
// 1 even for a draw that rounds to 1, which is held below it.
TEST_F(Zone4Test, TheHerbivoreShowsByChance)
{
    struct Case {
        const char* chance;
        float raw;
        bool shows;
    };
    // The pair 0.49 and 0.5 pins the comparison as strict: a draw equal to the chance leaves the
    // herbivore away.
    const Case cases[] = {{"0", 0.0f, false}, {"1", 1.0f, true}, {"0.5", 0.49f, true}, {"0.5", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chance) + " drawn " + std::to_string(c.raw));
        DescribeHerbivore(c.chance);
        ScriptedDraws draws{c.raw};
        Arrive(zone4::kHerbivore);
        // The draw is used up during the arrival, whatever the chance, so the outcome is settled
        // before the test steps a frame.
        EXPECT_EQ(0u, draws.Remaining());
        EXPECT_EQ(c.shows, VideoPlaying(H("stand.states.idle")));
        // The herbivore and the way behind it exclude each other: when it shows, the hotspot is
        // disabled and the panel takes the click; when it does not, the reverse holds.
        EXPECT_EQ(!c.shows, Enabled(H("h_behind")));
        EXPECT_EQ(c.shows, ClickDirect(H("stand")).handled);
    }
}

// A click sends it away; the way behind opens only once it has gone.
TEST_F(Zone4Test, AClickedHerbivoreLeavesThenTheHotspotOpens)
{
    // A chance of 1 shows it for any draw, so none has to be scripted.
    DescribeHerbivore("1");
    Arrive(zone4::kHerbivore);
    const ClickResult click = ClickDirect(H("stand"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_FALSE(VideoPlaying(H("stand.states.idle")));
    ResPtr stand(H("stand").c_str());
    EXPECT_FALSE(ai::GeometryIsVisible(stand));
    EXPECT_FALSE(Enabled(H("stand")));
    EXPECT_TRUE(VideoPlaying(H("leave.states.walk")));
    EXPECT_FALSE(Enabled(H("h_behind")));
    // The bound of 100 turns a video that never ends into a failed test instead of a hang.
    ASSERT_TRUE(RunUntil([] { return !VideoPlaying(H("leave.states.walk")); }, 100));
    EXPECT_TRUE(Enabled(H("h_behind")));
    ResPtr leave(H("leave").c_str());
    EXPECT_FALSE(ai::GeometryIsVisible(leave));
}

// --- The footprint -----------------------------------------------------------------------------

// The first visit, marked seen on its first frame, plays the herbivore at
// 10 frames a second and leaves the footprint at its end; later visits show
// the footprint on their first frame.
TEST_F(Zone4Test, TheFootprintStaysAfterTheFirstVisit)
{
    const std::string walk = totem::In(zone4::kFootprint, "herbivore.states.walk");
    const std::string footprint = totem::In(zone4::kFootprint, "footprint");
    const std::string print = totem::In(zone4::kFootprint, "footprint.states.print");
    Arrive(zone4::kFootprint);
    Step();
    EXPECT_FALSE(Variable<bool>(zone4::kFirstVisit));
    EXPECT_TRUE(VideoPlaying(walk));
    EXPECT_EQ(10u, ai::VideoGetFPS(ResPtr(walk.c_str())));
    // The panel also has a blank state, so the check names the print state and not just the panel.
    EXPECT_FALSE(Shows(footprint, print));
    ASSERT_TRUE(RunUntil([&] { return !VideoPlaying(walk); }, 100));
    EXPECT_TRUE(Shows(footprint, print));
    ResPtr herbivore(totem::In(zone4::kFootprint, "herbivore").c_str());
    EXPECT_FALSE(ai::GeometryIsVisible(herbivore));

    // The first visit cleared the flag, so this arrival, by way of the other node, takes the
    // later-visit path.
    Arrive(zone4::kFootprint);
    Step();
    EXPECT_TRUE(Shows(footprint, print));
    EXPECT_FALSE(VideoPlaying(walk));
}

// --- The totem of node 080 ---------------------------------------------------------------------

TEST_F(Zone4Test, Node080RaisesTheBridgeOnArrivalOnly)
{
    // The bridge must be down beforehand, or the arrival would have nothing to raise.
    ai::VariableSetValue(ResPtr(totem::kBridgeDown), true);
    Arrive(totem::kZone4Totem);
    EXPECT_EQ(Lines{"block enter_down"}, GetJournal().Take("block"));
    EXPECT_FALSE(Variable<bool>(totem::kBridgeDown));
    // Put down again by hand: if a later activation raised it too, the flag would turn false and
    // the journal would gain a line.
    ai::VariableSetValue(ResPtr(totem::kBridgeDown), true);
    ai::ContextGetSignalActivate().Emit(2, 6, 80);
    ai::ContextGetSignalActivate().Emit(2, 4, 81);
    EXPECT_EQ(Lines{}, GetJournal().Take("block"));
    EXPECT_TRUE(Variable<bool>(totem::kBridgeDown));
}

// --- The ambient sounds of zone 3 --------------------------------------------------------------

// Each sound has its own interval in [5000, 12000) ms and, heard, draws a
// fresh one.
TEST_F(Zone4Test, AmbientSoundsRepeatAfterTheirOwnRandomIntervals)
{
    // The draws go to the timers in index order and are spread over 7000 ms: 0.5 gives 5000 + 3500
    // = 8500, and 1.0 is held just below the top, at 11999.
    ScriptedDraws draws{0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    Arrive(zone4::kAmbient);
    ai::w2_z03_n073& ambient = Logic<ai::w2_z03_n073>(totem::In(zone4::kAmbient, "logic"));
    const uint32_t expected[] = {5000, 8500, 11999, 5000, 5000, 5000, 5000, 5000, 5000};
    for (uint32_t i = 0; i < ai::w2_z03_n073::kSounds; ++i) {
        EXPECT_EQ(expected[i], ambient.GetTimer(i).GetTick()) << i;
        EXPECT_TRUE(ambient.GetTimer(i).IsStarted()) << i;
    }
    SoundsStarted();
    // All but sounds 1 and 2 have the 5000 ms interval, so seven fresh draws are taken when they
    // are heard.
    draws.Add({0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f});
    Run(49, 100); // 4900 ms
    EXPECT_EQ(0u, SoundsStarted());
    // This brings the time to 5100 ms, past 5000 but short of 8500.
    Run(2, 100);
    EXPECT_EQ(7u, SoundsStarted());
    // 5000 + 0.2 * 7000 = 6400. Timer 1 has not been heard yet and keeps its 8500.
    EXPECT_EQ(6400u, ambient.GetTimer(0).GetTick());
    EXPECT_EQ(8500u, ambient.GetTimer(1).GetTick());
}

// A flashback silences them; after it each counts its whole interval again.
// With the puzzle over there are none at all.
TEST_F(Zone4Test, AmbientSoundsFallSilentDuringFlashbacksAndOnceThePuzzleIsOver)
{
    ScriptedDraws draws{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    Arrive(zone4::kAmbient);
    ai::w2_z03_n073& ambient = Logic<ai::w2_z03_n073>(totem::In(zone4::kAmbient, "logic"));
    // 4000 ms, so 1000 ms of each interval is left when the flashback starts.
    Run(40, 100);
    StartFlashback();
    for (uint32_t i = 0; i < ai::w2_z03_n073::kSounds; ++i)
        EXPECT_FALSE(ambient.GetTimer(i).IsStarted()) << i;
    SoundsStarted();
    // Another 2000 ms would have carried timers that were still running past 5000.
    Run(20, 100);
    EXPECT_EQ(0u, SoundsStarted());
    EndFlashback();
    // 4900 ms without a sound shows that the 4000 ms counted before the flashback are not
    // credited.
    Run(49, 100);
    EXPECT_EQ(0u, SoundsStarted()) << "the whole interval again";
    Run(2, 100);
    EXPECT_EQ(9u, SoundsStarted());

    // Set before arriving again, so that the new visit finds the puzzle over from its start.
    ai::VariableSetValue(ResPtr(zone4::kPuzzleOver), true);
    Arrive(zone4::kAmbient);
    ai::w2_z03_n073& silent = Logic<ai::w2_z03_n073>(totem::In(zone4::kAmbient, "logic"));
    for (uint32_t i = 0; i < ai::w2_z03_n073::kSounds; ++i)
        EXPECT_FALSE(silent.GetTimer(i).IsStarted()) << i;
    SoundsStarted();
    // 13000 ms is longer than the longest possible interval, 11999, so a timer started by mistake
    // would be heard.
    Run(130, 100);
    EXPECT_EQ(0u, SoundsStarted());
}

} // namespace
} // namespace ai_bench
