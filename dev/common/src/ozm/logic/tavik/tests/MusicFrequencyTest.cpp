/*
 * Drives AiMusicFrequency through its public calls, script commands and signals, and checks which
 * sequence plays, what is remembered and which fades reach the sound engine. A test describes its
 * music table as Place, Playlist and Track values, MusicInit turns them into init text, and Start
 * loads that into a fresh object. Contexts and sequence ends are then emitted by hand, and frames
 * are run so that delays and timers pass. Results are read from the sequences, the
 * "global.state.game" variables, the object's getters and the call log of the recording engine.
 * Start has to come before the helpers that use m_Music, and reading the log empties it, so a test
 * clears it just before the action it measures.
 */
#include "world/LogicWorld.h"
#include "world/MusicState.h"

#include <ozm_ai_tavik/AiMusicFrequency.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/SequenceResource.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_snd/Familly.h>
#include <ozm_snd/InitValue.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::AiMusicFrequency;
using ai::ResPtr;

// One sequence of a playlist: its family and the short name of the sequence
// under "shared.sound.sequence".
struct Track {
    std::string familly;
    std::string sound;
};
// A playlist applies when its variable holds the value in state, and choosing it writes newState
// back to that variable. With the default name "NULL" there is no condition, so the playlist
// applies whatever state says.
struct Playlist {
    std::string variable = "NULL";
    bool state = false;
    bool newState = false;
    std::vector<Track> tracks;
};
// A table entry for one context. A zero node matches the whole zone, and a zero zone with a zero
// node matches the whole world; exact entries win over both.
struct Place {
    uint32_t world, zone, node;
    std::vector<Playlist> lists;
};

std::string Bool(bool value) { return value ? "true" : "false"; }

// Writes the whole init file as text, with times in milliseconds. The two parameters are the times
// that the period test needs to change; the other times are fixed here, and several tests depend
// on them, such as 500 and 5000 for the fades of a replaced sequence.
std::string MusicInit(const std::vector<Place>& table, uint32_t maxTime = 600000, uint32_t fadeTime = 2000)
{
    std::string text = "m_minMusicTime(u32, 1000)\nm_maxMusicTime(u32, " + std::to_string(maxTime) +
                       ")\nm_fadeTime(u32, " + std::to_string(fadeTime) +
                       ")\nm_blankMinTime(u32, 1000)\nm_forceTime(u32, 500)\nm_exceptionTime(u32, 5000)\n"
                       "m_sequencePlayingName(string, global.state.game.sequencePlaying)\n"
                       "m_sequenceFamillyName(string, global.state.game.sequenceFamilly)\n";
    // Sizes are taken from the vectors themselves, so the count written before a group of items
    // agrees with the items that follow, and an empty vector gives size 0 and no items.
    text += "m_node.size(u32, " + std::to_string(table.size()) + ")\n";
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string node = "m_node.item[" + std::to_string(i) + "].";
        text += node + "m_world(u32, " + std::to_string(table[i].world) + ")\n" + node + "m_zone(u32, " +
                std::to_string(table[i].zone) + ")\n" + node + "m_node(u32, " + std::to_string(table[i].node) +
                ")\n" + node + "m_variable.size(u32, " + std::to_string(table[i].lists.size()) + ")\n";
        for (size_t j = 0; j < table[i].lists.size(); ++j) {
            const Playlist& list = table[i].lists[j];
            const std::string item = node + "m_variable.item[" + std::to_string(j) + "].";
            text += item + "m_variable(string, " + list.variable + ")\n" + item + "m_state(bool, " +
                    Bool(list.state) + ")\n" + item + "m_newState(bool, " + Bool(list.newState) + ")\n" + item +
                    "m_sound.size(u32, " + std::to_string(list.tracks.size()) + ")\n";
            // The three indexes nest in the key: the third track of the first playlist of the
            // second place starts with "m_node.item[1].m_variable.item[0].m_sound.item[2].". The
            // short sound name gets its full resource path here, while the family is written as
            // given, "NULL" included.
            for (size_t k = 0; k < list.tracks.size(); ++k) {
                const std::string track = item + "m_sound.item[" + std::to_string(k) + "].";
                text += track + "m_familly(string, " + list.tracks[k].familly + ")\n" + track +
                        "m_sound(string, shared.sound.sequence." + list.tracks[k].sound + ")\n";
            }
        }
    }
    return text;
}

// The block world with the sequences "calm", "storm", "menu", "menu2",
// "forest" and "theme" under "shared.sound.sequence", the music's state
// variables (nothing remembered yet) and a condition "global.state.game.rain".
// The music object is made by the test, outside any context, as the global
// context would hold it.
class MusicFrequencyTest : public ai_logic_test::LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::RegisterCommandsMusicFrequency();
        ai_music_test::AddMusicState({"calm", "storm", "menu", "menu2", "forest", "theme"});
        // A fixed seed makes random draws repeat from run to run, so a failure that depends on a
        // drawn time can be reproduced.
        ai::Util::RandNum().Randomize(7);
        // Drops the calls recorded while the world was being built, so that a test's first look at
        // the log starts empty.
        snd_test::RecordingEngine::Get().Take();
    }
    void TearDown() override
    {
        // The music object goes first, while the world it works on still exists; the base class
        // takes that world down afterwards.
        m_Music.reset();
        LogicWorld::TearDown();
    }

    // Can be called several times in one test, as the loops do. The init struct is loaded before
    // the activation, since the object needs its table by the time contexts arrive.
    AiMusicFrequency& Start(const std::string& init)
    {
        m_Data.WriteText("common/music.ai", init);
        // Create runs before reset deletes the previous object, so on a second Start two instances
        // exist for a moment. Anything the constructor or destructor does to shared state has to
        // allow for that order.
        m_Music.reset(static_cast<AiMusicFrequency*>(AiMusicFrequency::Create()));
        ai::InitStruct file("/gamedata/common/music.ai");
        m_Music->OnLoadInitStruct(file);
        m_Music->OnActivate();
        return *m_Music;
    }

    // The name has to be one of the six given to AddMusicState in SetUp, because the resource is
    // cast and dereferenced without a check.
    static snd::Sequence& Seq(const std::string& name)
    {
        auto* resource = static_cast<tavik::SequenceResource*>(
            tavik::Resource::GetResource(("shared.sound.sequence." + name).c_str()));
        return *resource->GetSequence();
    }
    // Reduces the full resource name to the short one used in the tables:
    // "shared.sound.sequence.calm" becomes "calm". A null name gives an empty string, and a name
    // without the prefix comes back unchanged.
    std::string Current() const
    {
        const char* name = m_Music->GetCurrentSequence().GetName();
        const std::string full = name ? name : "";
        const std::string prefix = "shared.sound.sequence.";
        return full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
    }
    // Frames of at most the engine's longest step.
    void Run(uint32_t ms)
    {
        // The strict comparison leaves a last step of 1 to 100 ms for the call after the loop:
        // Run(250) gives frames of 100, 100 and 50, and Run(600) gives six of 100.
        for (; ms > 100; ms -= 100)
            Frame(100);
        Frame(ms);
    }
    // A context activated, and the play delay run out.
    void Activate(uint32_t world, uint32_t zone, uint32_t node)
    {
        ai::ContextGetSignalActivate().Emit(world, zone, node);
        Run(600);
    }
    // Emits the ended signal by hand instead of playing the sequence out, then runs long enough
    // for the follower's play delay, so the follower is already playing on return.
    void Finish(const std::string& name)
    {
        Seq(name).GetEndedSignal().Emit();
        Run(600);
    }

    static std::string Text(const char* name)
    {
        oxa::BasicString text;
        ai::VariableGetValue(ResPtr(name), text);
        return text.c_str();
    }
    static uint32_t U32(const char* name)
    {
        uint32_t value = 0;
        ai::VariableGetValue(ResPtr(name), value);
        return value;
    }
    static void SetU32(const char* name, uint32_t value) { ai::VariableSetValue(ResPtr(name), value); }
    static bool Rain()
    {
        bool value = false;
        ai::VariableGetValue(ResPtr("global.state.game.rain"), value);
        return value;
    }

    // The music line's pauses and resumes at the sound engine, as
    // "pause <seconds>" and "resume <seconds>", taken.
    static std::vector<std::string> MusicFades()
    {
        const std::string line =
            std::to_string(snd::Manager::GetSingletonInstance()->GetObjectTypeId(snd::Manager::Line0));
        std::vector<std::string> fades;
        // Take empties the whole log, including calls that match neither prefix. MusicFades and
        // StopFades therefore cannot both report on the same stretch of a test, and calling one
        // without using its result simply clears the log.
        for (const std::string& call : snd_test::RecordingEngine::Get().Take()) {
            for (const auto& [prefix, word] : {std::pair<std::string, std::string>{"SND_fn_vPauseSoundObjectTypeWithFade(", "pause "},
                                               {"SND_fn_vResumeSoundObjectTypeWithFade(", "resume "}}) {
                if (call.rfind(prefix + line + ", ", 0) != 0)
                    continue;
                // Skips the line number and its two-character separator, then keeps the text up to
                // the next comma: arguments "1, 5, ..." of a pause become "pause 5".
                const std::string rest = call.substr(prefix.size() + line.size() + 2);
                fades.push_back(word + rest.substr(0, rest.find(',')));
            }
        }
        return fades;
    }

    // Stops the six sequences at once, with zero fades. They belong to the world and not to the
    // music object, so without this the next pass of a loop would begin with sequences still
    // playing from the last one.
    static void StopAll()
    {
        oxa::BasicString none("NULL");
        for (const char* name : {"calm", "storm", "menu", "menu2", "forest", "theme"}) {
            ResPtr sequence((std::string("shared.sound.sequence.") + name).c_str());
            ai::SequenceStopForceFade(sequence, none, 0.0f, 0.0f);
        }
    }
    // Frames of 100 ms until the condition holds; the time they took.
    template <class Condition>
    uint32_t FramesUntil(Condition condition)
    {
        uint32_t elapsed = 0;
        // The condition is tested before the first frame, so one that already holds gives 0. The
        // limit of 100000 ms ends the loop when it never holds, and the caller's upper bound then
        // fails instead of the test hanging.
        while (!condition() && elapsed < 100000) {
            Frame(100);
            elapsed += 100;
        }
        return elapsed;
    }

    // Gives the sequence one family for each name, each playing a sound of
    // its own that lasts while the test looks.
    static void Families(const std::string& name, const std::vector<const char*>& famillies)
    {
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        engine.eventHandle = 0x5000;
        // Sixty seconds is far longer than the test runs, so the sounds are still playing when the
        // sequence is replaced and there is something to stop.
        engine.eventLength = 60.0f;
        snd::Sequence& sequence = Seq(name);
        for (const char* familly : famillies) {
            auto* sound = new snd::Sound((name + "_" + familly).c_str(), 1, 1);
            snd::Setting& setting = sound->GetDefaultSetting();
            setting.Clear();
            setting.SetVolume(new snd::InitValueConst<float>(0.0f));
            // The sound's own fades are zero, so a non-zero fade in the log can be put down to the
            // music object.
            setting.SetFadeIn(new snd::InitValueConst<float>(0.0f));
            setting.SetFadeOut(new snd::InitValueConst<float>(0.0f));
            setting.SetPitch(new snd::InitValueConst<float>(1.0f));
            setting.SetNbLoop(new snd::InitValueConst<int32_t>(0));
            sequence.AddSound(sound);
            auto* voice = new snd::Familly(familly, snd::ListPicker::kInOrder, &sequence);
            voice->GetSoundList().Insert(sound);
            voice->SetInitNbLoop(new snd::InitValueConst<int32_t>(0));
            voice->SetInitWaitTime(new snd::InitValueConst<float>(0.0f));
            sequence.AddFamilly(voice);
        }
        // Init comes after the last family and sound have been added, so it sees the complete
        // sequence.
        sequence.Init();
    }
    // The fades of the sound stops at the sound engine, in seconds, taken.
    static std::vector<std::string> StopFades()
    {
        std::vector<std::string> fades;
        for (const std::string& call : snd_test::RecordingEngine::Get().Take()) {
            const std::string prefix = "SND_fn_vStopSoundRequestWithFade(";
            if (call.rfind(prefix, 0) != 0)
                continue;
            // Takes the second argument: the text between the first ", " and the next comma, so
            // "(A, 0.5, B)" gives "0.5".
            const size_t first = call.find(", ");
            fades.push_back(call.substr(first + 2, call.find(',', first + 2) - first - 2));
        }
        return fades;
    }

    std::unique_ptr<AiMusicFrequency> m_Music;
};

TEST_F(MusicFrequencyTest, TheTableIsChosenByExactZoneAndWorldEntriesFirstInFileOrderAfterThePlayDelay)
{
    // The zone-wide entry stands before the exact ones on purpose: calm must win for (1, 2, 3)
    // because it is exact, not because it is first. The duplicates with theme check that the
    // earlier of two equal entries is used.
    Start(MusicInit({{1, 2, 0, {{"NULL", false, false, {{"NULL", "storm"}}}}},
                     {1, 2, 3, {{"NULL", false, false, {{"NULL", "calm"}}}}},
                     {1, 2, 3, {{"NULL", false, false, {{"NULL", "theme"}}}}},
                     {1, 0, 0, {{"NULL", false, false, {{"NULL", "forest"}}}}},
                     {1, 0, 0, {{"NULL", false, false, {{"NULL", "theme"}}}}}}));
    ai::ContextGetSignalActivate().Emit(1, 2, 3);
    EXPECT_EQ("calm", Current());
    // The choice is made at once but playing waits: nothing has started after 500 ms, and one more
    // frame of 60 ms is enough. This is why Activate and Finish run 600 ms.
    Run(500);
    EXPECT_NE(snd::Sequence::kPlaying, Seq("calm").GetState());
    Frame(60);
    EXPECT_EQ(snd::Sequence::kPlaying, Seq("calm").GetState());
    // GetNode is an index into the table, counted from 0, and not the node number of the context,
    // which is 3 here.
    EXPECT_EQ(1u, m_Music->GetNode());

    const struct {
        uint32_t zone, node;
        const char* expected;
    } cases[] = {{2, 9, "storm"}, {5, 5, "forest"}, {2, 3, "calm"}};
    // Node 9 has no exact entry and falls back to the zone's storm. Zone 5 has none at all and
    // falls back to the world's forest, the first of two. The last row returns to the exact entry.
    for (const auto& c : cases) {
        Activate(1, c.zone, c.node);
        EXPECT_EQ(c.expected, Current()) << c.zone << "." << c.node;
        EXPECT_EQ(snd::Sequence::kPlaying, Seq(c.expected).GetState()) << c.expected;
    }
    // The replaced sequences were stopped.
    EXPECT_EQ(snd::Sequence::kStopped, Seq("storm").GetState());
    EXPECT_EQ(snd::Sequence::kStopped, Seq("forest").GetState());
    EXPECT_EQ("shared.sound.sequence.calm", Text("global.state.game.sequencePlaying"));
}

TEST_F(MusicFrequencyTest, ConditionsPickThePlaylistWriteItsNewStateAndNoMatchKeepsTheMusic)
{
    Start(MusicInit({{1, 1, 1,
                      {{"global.state.game.rain", true, false, {{"NULL", "storm"}}},
                       {"NULL", false, false, {{"NULL", "calm"}}}}},
                     {1, 1, 2, {{"global.state.game.rain", true, true, {{"NULL", "forest"}}}}}}));
    // Rain is still false, so the first playlist is passed over and the unconditional second one,
    // index 1, is taken.
    Activate(1, 1, 1);
    EXPECT_EQ("calm", Current());
    EXPECT_EQ(1u, m_Music->GetVariable());

    ai::VariableSetValue(ResPtr("global.state.game.rain"), true);
    Activate(1, 1, 1);
    EXPECT_EQ("storm", Current());
    EXPECT_EQ(0u, m_Music->GetVariable());
    // Choosing storm wrote its newState of false, so the condition that selected it no longer
    // holds and the next choice sees a different state.
    EXPECT_FALSE(Rain());

    // Rain is false now: no playlist of (1, 1, 2) applies.
    Activate(1, 1, 2);
    EXPECT_EQ("storm", Current());
    EXPECT_EQ(snd::Sequence::kPlaying, Seq("storm").GetState());
}

TEST_F(MusicFrequencyTest, PlaylistsAdvanceOnEachFinishWrapAndRememberTheirPosition)
{
    Start(MusicInit({{1, 1, 1, {{"NULL", false, false, {{"strings", "calm"}, {"drums", "storm"}}}}},
                     {1, 1, 2, {{"NULL", false, false, {{"NULL", "forest"}, {"NULL", "theme"}}}}}}));
    Activate(1, 1, 1);
    EXPECT_EQ(0u, U32("global.state.game.sequenceNode"));
    EXPECT_EQ(0u, U32("global.state.game.sequenceVar"));
    EXPECT_EQ(0u, U32("global.state.game.sequencePos"));
    EXPECT_EQ("strings", Text("global.state.game.sequenceFamilly"));

    // Two tracks, so the position goes from 0 to 1 and then wraps back to 0. The family changes
    // with the track.
    Finish("calm");
    EXPECT_EQ("storm", Current());
    EXPECT_EQ("drums", m_Music->GetCurrentFamilly());
    EXPECT_EQ(1u, U32("global.state.game.sequencePos"));
    EXPECT_EQ("shared.sound.sequence.storm", Text("global.state.game.sequencePlaying"));
    Finish("storm");
    EXPECT_EQ("calm", Current());
    EXPECT_EQ(0u, U32("global.state.game.sequencePos"));

    // A sequence of a playlist that is not the current one changes nothing.
    Finish("theme");
    EXPECT_EQ("calm", Current());

    // The same sequence selected again goes on without a restart.
    const uint32_t time = Seq("calm").GetTime();
    Activate(1, 1, 1);
    EXPECT_EQ(snd::Sequence::kPlaying, Seq("calm").GetState());
    EXPECT_LE(time, Seq("calm").GetTime());
}

TEST_F(MusicFrequencyTest, ContextsWithoutEntryRestoreTheRememberedMusicAndCheckTheSavedPosition)
{
    const auto table = MusicInit({{1, 1, 1, {{"NULL", false, false, {{"NULL", "calm"}, {"NULL", "storm"}}}}}});
    const struct {
        uint32_t node, list, position;
        const char* afterFinish; // what the finish of storm leads to
    } cases[] = {
        {0, 0, 1, "calm"},           // restored: storm was the second, calm follows
        {0, 0, 7, "storm"},          // beyond the playlist: position 0, storm follows calm
        {AiMusicFrequency::kNone, 0, 1, "storm"}, // none: no playlist advances
        {4, 0, 1, "storm"},          // no such entry
        {0, 3, 1, "storm"},          // no such playlist
    };
    for (const auto& c : cases) {
        Start(table);
        // World 2 has no entry in the table, so the activation below has to work from these
        // variables alone. They are set after Start and before the context is emitted.
        ai::VariableSetValue(ResPtr("global.state.game.sequencePlaying"),
                             oxa::BasicString("shared.sound.sequence.storm"));
        ai::VariableSetValue(ResPtr("global.state.game.sequenceFamilly"), oxa::BasicString("drums"));
        SetU32("global.state.game.sequenceNode", c.node);
        SetU32("global.state.game.sequenceVar", c.list);
        SetU32("global.state.game.sequencePos", c.position);
        Activate(2, 0, 0);
        EXPECT_EQ("storm", Current()) << c.node << " " << c.list << " " << c.position;
        EXPECT_EQ("drums", m_Music->GetCurrentFamilly());
        EXPECT_EQ(snd::Sequence::kPlaying, Seq("storm").GetState());
        // The remembered sequence plays in each row, but a playlist position is recovered only if
        // both the entry and the playlist index exist. Without one, GetCurSequence is null.
        const bool restored = m_Music->GetCurSequence() != nullptr;
        EXPECT_EQ(c.node == 0 && c.list == 0, restored) << c.node << " " << c.list;
        if (restored) {
            // Position 1 is the last of two tracks, so the finish wraps to calm. Position 7 is
            // replaced by 0, so the finish moves on to position 1, which is storm again.
            Finish("storm");
            EXPECT_EQ(c.afterFinish, Current()) << c.position;
        }
        StopAll();
    }
}

TEST_F(MusicFrequencyTest, TheMenusSuspendTheGameMusicAndHandItBackWhenLeft)
{
    Start(MusicInit({{1, 1, 1, {{"NULL", false, false, {{"strings", "calm"}}}}},
                     {1, 1, 2, {{"NULL", false, false, {{"NULL", "storm"}}}}},
                     {6, 1, 0, {{"NULL", false, false, {{"NULL", "menu"}}}}},
                     {6, 2, 0, {{"NULL", false, false, {{"NULL", "menu2"}}}}}}));
    Activate(1, 1, 1);
    bool refused = false;
    // A change that keeps the last node chooses at once; its activation
    // chooses nothing more.
    ai::ContextGetSignalRequestChange().Emit(6, 1, 1, refused, false);
    EXPECT_TRUE(m_Music->IsInMenu());
    EXPECT_EQ("menu", Current());
    // Pausing is separate from the state: the suspended sequence still reports kPlaying, and that
    // is what lets it go on later instead of starting again.
    EXPECT_TRUE(Seq("calm").IsPaused());
    EXPECT_EQ(snd::Sequence::kPlaying, Seq("calm").GetState());
    Activate(6, 1, 1);
    EXPECT_EQ(snd::Sequence::kPlaying, Seq("menu").GetState());
    // The menus write nothing of the game's music.
    EXPECT_EQ("shared.sound.sequence.calm", Text("global.state.game.sequencePlaying"));

    // Another menu sequence replaces the first rather than playing over it.
    Activate(6, 2, 1);
    EXPECT_EQ("menu2", Current());
    EXPECT_EQ(snd::Sequence::kStopped, Seq("menu").GetState());
    EXPECT_TRUE(Seq("calm").IsPaused());

    // Back in the game node: the menu's sequence stops, the game's goes on.
    Activate(1, 1, 1);
    EXPECT_FALSE(m_Music->IsInMenu());
    EXPECT_EQ("calm", Current());
    EXPECT_EQ("strings", m_Music->GetCurrentFamilly());
    EXPECT_EQ(snd::Sequence::kStopped, Seq("menu2").GetState());
    EXPECT_FALSE(Seq("calm").IsPaused());
    EXPECT_EQ(snd::Sequence::kPlaying, Seq("calm").GetState());
    // The suspended sequence must be forgotten once handed back, or a later visit to the menus
    // could find a stale one.
    EXPECT_FALSE(m_Music->GetSuspendedSequence().Exist());

    // Leaving them for another node changes the resumed music after all.
    ai::ContextGetSignalRequestChange().Emit(6, 1, 1, refused, false);
    Activate(6, 1, 1);
    Activate(1, 1, 2);
    // This node selects storm, so calm is not merely left paused from the menu visit: it ends up
    // stopped.
    EXPECT_EQ("storm", Current());
    EXPECT_EQ(snd::Sequence::kStopped, Seq("calm").GetState());
}

// The file's fade time is in milliseconds, like its other times.
TEST_F(MusicFrequencyTest, TheFrequencyBreaksTheMusicIntoPeriodsWithTheFadesOfTheFileInMilliseconds)
{
    Start(MusicInit({{1, 1, 1, {{"NULL", false, false, {{"NULL", "calm"}}}}}}, 10000, 3000));
    Activate(1, 1, 1);
    // Clears the log, so the fades from starting the music are not counted below.
    MusicFades();

    m_Music->SetMusicFrequency(0.0f);
    EXPECT_TRUE(m_Music->IsMusicOff());
    EXPECT_TRUE(Seq("calm").IsPaused());
    // A repeated zero must not pause a second time. One fade and a pause count of 1 show that the
    // single resume below is enough to undo it.
    m_Music->SetMusicFrequency(0.0f);
    EXPECT_EQ((std::vector<std::string>{"pause 5"}), MusicFades());
    EXPECT_EQ(1, m_Music->GetPauseCount());

    m_Music->SetMusicFrequency(0.5f);
    // Turning the music off and on fades over 5 seconds, whatever the file's fade time of 3000 ms
    // says. That one applies to the periods, which give 3 below.
    EXPECT_EQ((std::vector<std::string>{"resume 5"}), MusicFades());
    EXPECT_FALSE(Seq("calm").IsPaused());
    EXPECT_EQ(0, m_Music->GetPauseCount());
    const uint32_t playing = m_Music->GetStopTimer().GetTick();
    // Half of the 10000 ms maximum is 5000, and the drawn play time may lie 5 percent, or 250 ms,
    // to either side.
    EXPECT_GE(playing, 4750u);
    EXPECT_LE(playing, 5250u);
    EXPECT_TRUE(m_Music->GetStopTimer().IsStarted());

    const uint32_t played = FramesUntil([this] { return m_Music->IsStoppedByPeriod(); });
    EXPECT_GE(played, playing);
    // Time passes in frames of 100 ms, so the change is seen late: a play time of 4930 needs 50
    // frames, or 5000 ms. Two frames are allowed.
    EXPECT_LE(played, playing + 200);
    EXPECT_TRUE(Seq("calm").IsPaused());
    EXPECT_EQ((std::vector<std::string>{"pause 3"}), MusicFades());
    // The silence is what remains of the maximum, not a second draw: 4900 ms of music leave 5100
    // ms of silence.
    EXPECT_EQ(10000u - playing, m_Music->GetStartTimer().GetTick());

    const uint32_t silent = FramesUntil([this] { return !m_Music->IsStoppedByPeriod(); });
    EXPECT_GE(silent, 10000u - playing);
    EXPECT_LE(silent, 10000u - playing + 200);
    EXPECT_FALSE(Seq("calm").IsPaused());
    EXPECT_EQ((std::vector<std::string>{"resume 3"}), MusicFades());
    EXPECT_TRUE(m_Music->GetStopTimer().IsStarted());

    // Frozen, then the whole play again; 1 ends the periods for good.
    RunCommand("AiMusicFrequencyEnable(false)");
    EXPECT_FALSE(m_Music->GetStopTimer().IsStarted());
    RunCommand("AiMusicFrequencyEnable(true)");
    EXPECT_TRUE(m_Music->GetStopTimer().IsStarted());
    m_Music->SetMusicFrequency(1.0f);
    EXPECT_FALSE(m_Music->GetStopTimer().IsStarted());
    EXPECT_FALSE(m_Music->GetStartTimer().IsStarted());

    // The option file's value is held to [0, 1].
    m_Music->SetMusicFrequency(2.5f);
    EXPECT_FLOAT_EQ(1.0f, m_Music->GetMusicFrequency());
    m_Music->SetMusicFrequency(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, m_Music->GetMusicFrequency());
    EXPECT_TRUE(m_Music->IsMusicOff());
}

TEST_F(MusicFrequencyTest, PausesNestAndTheCommandsActOnTheOneInstance)
{
    // No music object exists before Start, and the commands must then report an error instead of
    // acting. These two checks have to stay ahead of it.
    EXPECT_NE("", CommandError("AiMusicFrequencyPause(1000)"));
    EXPECT_NE("", CommandError("AiMusicFrequencyRefresh()"));
    Start(MusicInit({{1, 1, 1, {{"NULL", false, false, {{"NULL", "calm"}}}}}}));
    Activate(1, 1, 1);
    MusicFades();

    RunCommand("AiMusicFrequencyPause(2500)");
    RunCommand("AiMusicFrequencyPause(2500)");
    EXPECT_TRUE(Seq("calm").IsPaused());
    // Two pauses need two resumes, so the first resume leaves the music paused and sends nothing
    // to the engine.
    RunCommand("AiMusicFrequencyResume(4000)");
    EXPECT_TRUE(Seq("calm").IsPaused());
    RunCommand("AiMusicFrequencyResume(4000)");
    EXPECT_FALSE(Seq("calm").IsPaused());
    // A resume without its pause is not counted against the next pause.
    RunCommand("AiMusicFrequencyResume(4000)");
    RunCommand("AiMusicFrequencyPause(1000)");
    EXPECT_TRUE(Seq("calm").IsPaused());
    RunCommand("AiMusicFrequencyResume(1000)");
    // Of the seven commands, four reach the engine: the outer pause and resume of the nested pair,
    // then the last pause and resume. The 2500 ms arrive as 2 seconds, with the fraction dropped.
    EXPECT_EQ((std::vector<std::string>{"pause 2", "resume 4", "pause 1", "resume 1"}), MusicFades());

    RunCommand("AiMusicFrequencySetVolume(-12, 500)");
    EXPECT_TRUE(Seq("calm").IsGliding());
    EXPECT_NE("", CommandError("AiMusicFrequencySetVolume(loud, 500)"));

    // Refresh chooses again for the context last selected.
    SetU32("global.state.game.sequencePos", 5);
    RunCommand("AiMusicFrequencyRefresh()");
    EXPECT_EQ(0u, U32("global.state.game.sequencePos"));
}

TEST_F(MusicFrequencyTest, AForcedSequenceKeepsTheRememberedMusicAndIsFollowedByTheTable)
{
    for (const bool withFollower : {true, false}) {
        std::vector<Place> table = {{1, 1, 1, {{"NULL", false, false, {{"strings", "calm"}}}}}};
        // With this entry in the table, forest follows a forced sequence; without it the music
        // goes back to the remembered calm. The two passes cover both outcomes.
        if (withFollower)
            table.push_back({77, 7, 0, {{"NULL", false, false, {{"NULL", "forest"}}}}});
        Start(MusicInit(table));
        Activate(1, 1, 1);
        ResPtr theme("shared.sound.sequence.theme");
        oxa::BasicString familly("horns");
        m_Music->ForceSequencePlayingOnce(theme, familly);
        Run(600);
        EXPECT_EQ("theme", Current());
        EXPECT_EQ(snd::Sequence::kPlaying, Seq("theme").GetState());
        // The variables still name calm and its family while theme plays, and that is what makes
        // the return to calm possible.
        EXPECT_EQ("shared.sound.sequence.calm", Text("global.state.game.sequencePlaying"));
        EXPECT_EQ("strings", Text("global.state.game.sequenceFamilly"));

        Finish("theme");
        EXPECT_EQ(withFollower ? "forest" : "calm", Current()) << withFollower;
        // Once only.
        Seq("theme").GetEndedSignal().Emit();
        EXPECT_EQ(withFollower ? "forest" : "calm", Current()) << withFollower;
        StopAll();
    }
}

TEST_F(MusicFrequencyTest, AReplacedSequenceFadesItsFamiliesInSecondsTheRememberedOneSlowest)
{
    Families("calm", {"strings", "drums", "bass"});
    Start(MusicInit({{1, 1, 1, {{"NULL", false, false, {{"strings", "calm"}}}}},
                     {1, 1, 2, {{"NULL", false, false, {{"NULL", "storm"}}}}}}));
    Activate(1, 1, 1);
    // Gives the three families time to start their sounds, since the stops counted below are those
    // of sounds that are playing. The log is emptied afterwards, so it holds just the replacement.
    Run(300);
    snd_test::RecordingEngine::Get().Take();
    Activate(1, 1, 2);
    std::vector<std::string> fades = StopFades();
    // Sorting makes the check independent of the order in which the families are stopped.
    std::sort(fades.begin(), fades.end());
    // "m_forceTime" for the others, "m_exceptionTime" for the family named.
    EXPECT_EQ((std::vector<std::string>{"0.5", "0.5", "5"}), fades);
}

} // namespace
} // namespace ai_test
