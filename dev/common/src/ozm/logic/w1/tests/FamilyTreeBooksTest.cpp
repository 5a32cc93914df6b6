/*
 * Tests the bookcase puzzle of w1_z07_n030, where five of sixteen books must be pulled in the
 * right order. EnterBookcase writes the state variables, describes the node and enters it; Pull
 * clicks books, and ReportKeyFrame emits the signal that makes the node judge the order. The
 * outcome is read from the logic object, from enabled geometries and playing videos, and from the
 * bench's journal, which lists blocks and camera looks. Taking lines from the journal removes
 * them, so the places where it is emptied are part of what a test proves.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z07.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kFamilyTreeBooksNode = "w1_z07_n030";
constexpr const char* kFamilyTreeBooksSolved = "global.state.family_tree.puzzle_solved";
constexpr const char* kFamilyTreeBooksLastNode = "global.state.game.last_node";
constexpr const char* kFamilyTreeBooksPending = "global.state.live_action_welkmoor.firstTime_w1_z06_n010";
constexpr uint32_t kBookFrames = 10;
// Key frame at which a book counts as pulled out. It falls inside the 10 frames of the pull video,
// so the order is judged before that video ends.
constexpr uint32_t kPulledOut = 5;
// Zero-based book numbers, and their order counts: 3, 14, 7, 0, 9 holds the same books but is
// rejected.
const std::vector<uint32_t> kSolution = {3, 14, 0, 7, 9};

std::string Book(int i) { return std::string(kFamilyTreeBooksNode) + ".book" + std::to_string(i); }
std::string BookVideo(int i) { return Book(i) + ".states.pull"; }

KeyTable BookKeys()
{
    const std::string n = std::string(kFamilyTreeBooksNode) + ".";
    KeyTable keys;
    // The panels, videos and key frames are three complete runs of 16 keys, one after another.
    // Merging the loops would interleave them and break the comparison in ReadsItsKeysInOrder. The
    // 16 key frame rows share the one variable kf_out.
    for (int i = 0; i < 16; ++i)
        keys.push_back({"m_BooksPanels[" + std::to_string(i) + "]", "string", Book(i)});
    for (int i = 0; i < 16; ++i)
        keys.push_back({"m_BooksVideos[" + std::to_string(i) + "]", "string", BookVideo(i)});
    for (int i = 0; i < 16; ++i)
        keys.push_back({"m_BooksKeyframe[" + std::to_string(i) + "]", "string", n + "kf_out"});
    keys.push_back({"m_WinCommandBlock", "string", n + "win"});
    for (int i = 0; i < 5; ++i)
        keys.push_back({"m_BooksGoodCombination[" + std::to_string(i) + "]", "u32", std::to_string(kSolution[i])});
    keys.insert(keys.end(), {{"m_HotspotToSwitchToNode250", "string", n + "h_to_w1_z01_n250"},
                             {"m_HotspotToSwitchToNode031", "string", n + "h_to_w1_z01_n031"},
                             {"m_HotspotToSwitchToNode032", "string", n + "h_to_w1_z01_n032"},
                             {"m_HotspotToSwitchToNode033", "string", n + "h_to_w1_z01_n033"},
                             {"m_AlphaShadowBookValue", "f32", "0.5"},
                             {"m_bibliPanel", "string", n + "bibli"},
                             {"m_bibli2Panel", "string", n + "bibli2"},
                             {"m_bibliVideo[0]", "string", n + "bibli.states.tidy"},
                             {"m_bibliVideo[1]", "string", n + "bibli.states.messed"}});
    return keys;
}

class FamilyTreeBooksTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z07_n020");
        ai::InitAi_w1();
        Describe(ContextTable("global")
                     .Add("state.family_tree.puzzle_solved", "variable", {{"type", "bool"}})
                     .Add("state.live_action_welkmoor.firstTime_w1_z06_n010", "variable", {{"type", "bool"}}));
    }

    // pending selects the look of the room, and solved is the stored result of the puzzle. With
    // the default lastNode the node starts the puzzle afresh and drops a stored solved state. The
    // variables are set before Enter because the node acts on them at its activation.
    ai::w1_z07_n030& EnterBookcase(bool pending, bool solved = false, const std::string& lastNode = "w1_z07_n020")
    {
        ai::VariableSetValue(ResPtr(kFamilyTreeBooksPending), pending);
        ai::VariableSetValue(ResPtr(kFamilyTreeBooksSolved), solved);
        ai::VariableSetValue(ResPtr(kFamilyTreeBooksLastNode), oxa::BasicString(lastNode.c_str()));
        ContextTable table(kFamilyTreeBooksNode);
        for (int i = 0; i < 16; ++i)
            table.Add("book" + std::to_string(i), "panel", {{"states", "pull:" + std::to_string(kBookFrames)}});
        table.Add("kf_out", "variable", {{"value", std::to_string(kPulledOut)}})
            .Add("bibli", "panel", {{"states", "tidy:60 messed:60"}})
            .Add("bibli2", "geometry", {{"distance", "300"}})
            .Add("win", "block")
            .Add("no_mess", "block")
            .Add("dremmon_mess", "block");
        for (const char* hotspot : {"h_to_w1_z01_n250", "h_to_w1_z01_n031", "h_to_w1_z01_n032", "h_to_w1_z01_n033"})
            table.Add(hotspot, "geometry", {{"distance", "400"}});
        table.Add("logic", "ai", {{"class", kFamilyTreeBooksNode}, {"init", InitFile(BookKeys()).Text()}});
        Describe(table);
        Enter(kFamilyTreeBooksNode);
        return Logic<ai::w1_z07_n030>(std::string(kFamilyTreeBooksNode) + ".logic");
    }
    static bool On(const std::string& hotspot) { return Enabled(std::string(kFamilyTreeBooksNode) + "." + hotspot); }
    static bool Enabled(const std::string& path)
    {
        ResPtr geometry(path.c_str());
        return ai::GeometryIsEnable(geometry);
    }
    // Pulls the books; the last one's key frame is reported with its
    // resource, as its video reaching the key frame does.
    void Pull(const std::vector<uint32_t>& books)
    {
        // A failed ASSERT leaves Pull but not the test that called it, so the checks after the
        // call still run.
        for (const uint32_t book : books)
            ASSERT_TRUE(ClickDirect(Book(static_cast<int>(book))).handled);
    }
    static void ReportKeyFrame(int book, bool withResource)
    {
        ResPtr video(BookVideo(book).c_str());
        ResPtr keyframe((std::string(kFamilyTreeBooksNode) + ".kf_out").c_str());
        // The signal carries the video, the frame number and the key frame resource. Passing null
        // for the resource gives the kind of report that must not trigger the check of the order.
        ai::VideoGetSignalKeyFrame(video).Emit(video.GetPtr(), kPulledOut, withResource ? keyframe.GetPtr() : nullptr);
    }
};

TEST_F(FamilyTreeBooksTest, ReadsItsKeysInOrder)
{
    // The log is created before the node is entered, so it records the reading done by the entry
    // itself and no separate ReadInit is needed.
    KeyLog log;
    EnterBookcase(true);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(BookKeys()));
}

TEST_F(FamilyTreeBooksTest, TheRoomsLookPicksVideoBlockAndHotspots)
{
    for (const bool pending : {true, false}) {
        // Empties the journal so that blocks from the previous pass cannot show up in this one's
        // comparison.
        GetJournal().Take();
        ai::w1_z07_n030& node = EnterBookcase(pending);
        EXPECT_EQ(pending ? 0u : 1u, node.BibliIndex());
        EXPECT_EQ(std::vector<std::string>{pending ? "block no_mess" : "block dremmon_mess"},
                  GetJournal().Take("block"));
        // The pending look enables h_to_w1_z01_n031 and the other look enables n032 and n033. The
        // way to n250 stays off in both, since it belongs to the open bookcase.
        EXPECT_FALSE(On("h_to_w1_z01_n250"));
        EXPECT_EQ(pending, On("h_to_w1_z01_n031"));
        EXPECT_EQ(!pending, On("h_to_w1_z01_n032"));
        EXPECT_EQ(!pending, On("h_to_w1_z01_n033"));
        EXPECT_FLOAT_EQ(0.5f, ai::GeometryGetCollisionAlphaTestValue(ResPtr(Book(4).c_str())));
        Enter("w1_z07_n020");
    }
}

TEST_F(FamilyTreeBooksTest, ABookOutCannotBePulledAgainAndAWrongOrderGoesBack)
{
    ai::w1_z07_n030& node = EnterBookcase(true);
    Pull({3});
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(BookVideo(3).c_str())));
    EXPECT_FALSE(Enabled(Book(3)));
    EXPECT_EQ(1, node.SelectedCount());
    // The right books in another order.
    Pull({14, 7, 0, 9});
    EXPECT_EQ(5, node.SelectedCount());
    EXPECT_FALSE(ai::AiUserControls::GetInstance().IsAllowingToggle());
    // Gives the pull videos time to finish. The count is still 5 afterwards, so on the bench
    // running the videos does not settle the order by itself; ReportKeyFrame has to do it.
    Run(20);
    ClickDirect(Book(1));
    EXPECT_EQ(5, node.SelectedCount()) << "a sixth book is ignored";
    EXPECT_TRUE(Enabled(Book(1)));
    ReportKeyFrame(9, false);
    EXPECT_EQ(5, node.SelectedCount()) << "a report without a key frame leaves the check pending";
    ReportKeyFrame(9, true);
    EXPECT_EQ(0, node.SelectedCount());
    EXPECT_FALSE(node.IsSolved());
    EXPECT_TRUE(ai::AiUserControls::GetInstance().IsAllowingToggle());
    // After a wrong order the five books can be clicked again at once, while their videos play to
    // bring them back.
    for (const int book : {3, 14, 7, 0, 9}) {
        EXPECT_TRUE(Enabled(Book(book))) << book;
        EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(BookVideo(book).c_str()))) << book;
    }
}

TEST_F(FamilyTreeBooksTest, TheRightOrderOpensTheBookcase)
{
    ai::w1_z07_n030& node = EnterBookcase(false);
    Pull(kSolution);
    EXPECT_FALSE(node.IsSolved()) << "the fifth book's key frame checks";
    ReportKeyFrame(9, true);
    ASSERT_TRUE(node.IsSolved());
    EXPECT_TRUE(Variable<bool>(kFamilyTreeBooksSolved));
    EXPECT_FALSE(On("h_to_w1_z01_n032"));
    // Clears the lines left by the entry and the pulls, so that what is found below belongs to the
    // opening of the bookcase.
    GetJournal().Take();
    // pending is false, so the room has its messed look and the opening uses the messed video. It
    // starts after the look at bibli has ended.
    ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(ResPtr("w1_z07_n030.bibli.states.messed")); }, 300));
    const std::vector<std::string> lines = GetJournal().Take();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "lookat w1_z07_n030.bibli end"));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "block win"));
    ASSERT_TRUE(RunUntil([] { return On("h_to_w1_z01_n250"); }, 300));
    // The journal was emptied once the messed video was playing, so a start line found now shows
    // that the look at bibli2 follows that moment.
    EXPECT_NE(0u, GetJournal().Take("lookat w1_z07_n030.bibli2 start").size());
}

// Only a save taken in the node (its pause writes "none") brings the open
// bookcase back; any other arrival sets the puzzle up afresh.
TEST_F(FamilyTreeBooksTest, TheSolvedStateComesBackOnlyAfterASaveTakenHere)
{
    // The stored state says solved, but the player comes from w1_z07_n020: the node resets both
    // itself and the variable.
    ai::w1_z07_n030& fresh = EnterBookcase(true, true, "w1_z07_n020");
    EXPECT_FALSE(fresh.IsSolved());
    EXPECT_FALSE(Variable<bool>(kFamilyTreeBooksSolved));
    // A save taken here: the pause wrote "none", and the loaded game
    // activates the node with it.
    fresh.ResPause();
    EXPECT_EQ("none", std::string(Variable<oxa::BasicString>(kFamilyTreeBooksLastNode).c_str()));
    ai::VariableSetValue(ResPtr(kFamilyTreeBooksSolved), true);
    fresh.OnActivate();
    // The node finishes its set-up on this signal, which follows OnActivate. The numbers 1, 7, 30
    // are those of w1_z07_n030 itself.
    ai::ContextGetSignalActivate().Emit(1, 7, 30);
    EXPECT_TRUE(fresh.IsSolved());
    ResPtr tidy("w1_z07_n030.bibli.states.tidy");
    EXPECT_EQ(tidy.GetPtr(), ResPtr("w1_z07_n030.bibli").Cast<tavik::PanelResource>()->GetCurrentState())
        << "the bookcase open even in the messed room";
    // pending is true, which on a fresh entry enables h_to_w1_z01_n031. The restored solution
    // takes precedence and enables n250 in its place.
    EXPECT_TRUE(On("h_to_w1_z01_n250"));
    EXPECT_FALSE(On("h_to_w1_z01_n031"));
}

} // namespace
} // namespace ai_bench
