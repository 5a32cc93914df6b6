/*
 * Checks that rows of a ContextTable become live resources that can be found by path. Rows for the
 * global and shared contexts are made as soon as Describe is called, while rows for a node become
 * files that are loaded when the node is entered. The same set of rows is therefore run down both
 * roads, and the tests then look at typed values, at resource classes and at the order of journal
 * lines. Calls to Take empty what they return, so a comparison covers what happened since the last
 * one.
 */
#include <ozm_ai_testbench/Bench.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Text.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/Interpolator.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using Lines = std::vector<std::string>;

// One row of every kind, in a context, found again by name with its class.
ContextTable EveryKind(const std::string& context)
{
    // Row names carry no context of their own; the prefix comes from the table, which lets the
    // same rows serve "global" and a node.
    ContextTable table(context);
    table.Add("count", "variable", {{"type", "u32"}, {"value", "7"}})
        .Add("flag", "variable", {{"type", "bool"}, {"value", "true"}})
        .Add("label", "variable", {{"type", "string"}, {"value", "door"}})
        .Add("door", "geometry", {{"distance", "40"}})
        .Add("lever", "rail")
        .Add("intro", "video", {{"frames", "12"}, {"keyframes", "open:3 close:9"}})
        .Add("hello", "block", {{"script", "BenchNote(inside)\n"}})
        .Add("title", "text", {{"value", "Crépuscule"}})
        .Add("curve", "interpolator", {{"duration", "200"}, {"start", "2"}, {"end", "4"}});
    return table;
}

class TableTest : public Bench {};

TEST_F(TableTest, EveryKindOfTheGlobalContextIsMadeAndFoundByName)
{
    Describe(EveryKind("global"));
    EXPECT_EQ(7u, Variable<uint32_t>("global.count"));
    EXPECT_TRUE(Variable<bool>("global.flag"));
    EXPECT_EQ("door", std::string(Variable<oxa::BasicString>("global.label").c_str()));
    EXPECT_NE(nullptr, ai::ResPtr("global.door").Cast<tavik::GeometryResource>());
    EXPECT_NE(nullptr, ai::ResPtr("global.lever").Cast<tavik::RailResource>());
    // The count comes from the spline file the bench writes for a rail row, so it shows that the
    // file was really read.
    EXPECT_EQ(3u, ai::CursorRailGetNumberOfVertices(ai::ResPtr("global.lever")));
    auto* video = ai::ResPtr("global.intro").Cast<tavik::Video>();
    ASSERT_NE(nullptr, video);
    // The entries of "keyframes" are found as u32 variables beneath the video: "open:3" is read
    // back as 3 at global.intro.open.
    EXPECT_EQ(3u, Variable<uint32_t>("global.intro.open"));
    EXPECT_EQ(9u, Variable<uint32_t>("global.intro.close"));
    EXPECT_EQ(u"Crépuscule", std::u16string(ai::TextGetText(ai::ResPtr("global.title"))));
    auto* curve = ai::ResPtr("global.curve").Cast<tavik::Interpolator>();
    EXPECT_FLOAT_EQ(200.0f, curve->Duration());
    ai::ResPtr block("global.hello");
    ai::CommandBlockStart(block);
    Run(2);
    // "block hello" comes from the BenchNote line the bench puts ahead of a block's script, "block
    // inside" from the row's own script.
    EXPECT_EQ((Lines{"block hello", "block inside"}), GetJournal().Take("block"));
}

TEST_F(TableTest, ANodeTableIsLoadedWithItsLogicWhenTheNodeIsEntered)
{
    ContextTable node = EveryKind("w6_z01_n021");
    node.Add("logic", "ai", {{"class", "TestLogic"}, {"init", ai_test::FullInitFile("bench")}});
    Describe(node);
    // Describing a node only writes its files, so nothing of it exists before Enter.
    EXPECT_FALSE(Exists("w6_z01_n021.count"));
    // Drops the events logged so far; the comparison after the entry then sees that entry alone.
    ai_test::TakeEvents();
    Enter("w6_z01_n021");
    EXPECT_EQ("w6_z01_n021", CurrentNode());
    EXPECT_EQ(7u, Variable<uint32_t>("w6_z01_n021.count"));
    EXPECT_TRUE(Exists("w6_z01_n021.door"));
    EXPECT_TRUE(Exists("w6_z01_n021.lever"));
    EXPECT_EQ(3u, Variable<uint32_t>("w6_z01_n021.intro.open"));
    EXPECT_TRUE(Exists("w6_z01_n021.title"));
    EXPECT_TRUE(Exists("w6_z01_n021.curve"));
    auto& logic = Logic<ai_test::TestLogic>("w6_z01_n021.logic");
    EXPECT_EQ("bench", std::string(logic.m_label.c_str()));
    EXPECT_EQ((Lines{"init logic in w6_z01_n021", "activate logic"}), ai_test::TakeEvents());
    EXPECT_EQ((Lines{"request w6_z01_n021", "activate w6_z01_n021"}), GetJournal().Take());
}

// A node is loaded again each time it is entered; its panels come back
// with their states every time, and with the new ones once the node is
// described again.
TEST_F(TableTest, ANodeEnteredAgainHasItsPanelsAsLastDescribed)
{
    Describe(ContextTable("w6_z01_n021").Add("p", "panel", {{"states", "slide:4 other:8"}}));
    for (int entry = 0; entry < 2; ++entry) {
        Enter("w6_z01_n021");
        EXPECT_TRUE(Exists("w6_z01_n021.p.states.slide"));
        EXPECT_EQ(8u, ai::VideoGetLength(ai::ResPtr("w6_z01_n021.p.states.other")));
        Enter("w6_z01_n030");
    }
    // Writing the panel again also forgets its parsed copy, without which the next entry could
    // still show "slide". A state without a length, like "third", gets 10 frames.
    Describe(ContextTable("w6_z01_n021").Add("p", "panel", {{"states", "other:5 third"}}));
    Enter("w6_z01_n021");
    EXPECT_FALSE(Exists("w6_z01_n021.p.states.slide"));
    EXPECT_EQ(5u, ai::VideoGetLength(ai::ResPtr("w6_z01_n021.p.states.other")));
    EXPECT_TRUE(Exists("w6_z01_n021.p.states.third"));
}

TEST_F(TableTest, StateVariablesAreMadeUnderTheirGroups)
{
    // The first row makes the containers "state" and "story"; the second finds them by path and
    // adds its variable to the same group.
    Describe(ContextTable("global")
                 .Add("state.story.chapter", "variable", {{"type", "u8"}, {"value", "2"}})
                 .Add("state.story.title", "variable", {{"type", "string"}, {"value", "dawn"}}));
    EXPECT_EQ(2u, Variable<uint8_t>("global.state.story.chapter"));
    EXPECT_EQ("dawn", std::string(Variable<oxa::BasicString>("global.state.story.title").c_str()));
}

TEST_F(TableTest, ASharedSoundPlaysThroughTheSoundEngineAndIsJournaled)
{
    // The recording engine's events last a minute.
    snd_test::RecordingEngine::Get().eventHandle = 0x5000;
    // Set before Describe, because a sound row without a "length" takes what the engine answers
    // when the sound is made. At a minute long, the sound still has its instance after one step.
    snd_test::RecordingEngine::Get().eventLength = 60.0f;
    Describe(ContextTable("shared").Add("sound.click", "sound"));
    ai::ResPtr click("shared.sound.click");
    ai::SoundPlay(click);
    Step();
    EXPECT_EQ(1u, SoundInstances("shared.sound.click"));
    EXPECT_FALSE(GetJournal().Take("sound").empty());
}

} // namespace
} // namespace ai_bench
