/*
 * Checks the node w1_z01_n270, where a book is opened by dragging along a rail and its picture
 * leads to world 4. EnterBook sets the flag that makes the book inert and the frame at which it
 * counts as open, then loads the node. OpenBook does a full pull and waits until the picture can
 * be clicked, which is the starting point of the tests that travel. A click on the picture counts
 * a visit and starts a transition, which changes the node later if transit is allowed.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Book = ai::w1_z01_n270;

constexpr const char* kLinkingBookNode = "w1_z01_n270";
constexpr const char* kElevator = "global.state.welkmoor_general.z01_n190_elevator";
constexpr const char* kBeenThere = "global.state.live_action_welkmoor.firstTime_w1_z06_n010";
constexpr const char* kCounter = "global.state.personality_test.player_personality_LinkingBook";
const std::string kLinkingBookAt = std::string(kLinkingBookNode) + ".";
// The book video: fully open at frame 20 of 30.
constexpr uint32_t kLinkingBookOpenFrame = 20;

// Given to the node as init text and compared with its reads, in this order. The open frame is not
// a number in the table but the path of a variable, kf_open, which lets EnterBook change it per
// test. The counter in kCounter is not a key, although the clicks raise it.
KeyTable BookKeys()
{
    return {{"m_z01n190Elevator_variable", "string", kElevator},
            {"m_beento_w1_z06_n010Variable", "string", kBeenThere},
            {"m_rail_book", "string", kLinkingBookAt + "rail"},
            {"m_hotspotRailBook", "string", kLinkingBookAt + "grab"},
            {"m_linking_book_panel", "string", kLinkingBookAt + "book"},
            {"m_linking_book_panel_state", "string", kLinkingBookAt + "book.states.open"},
            {"m_linking_book_panel_state_kf", "string", kLinkingBookAt + "kf_open"},
            {"m_flyby_panel", "string", kLinkingBookAt + "picture"},
            {"m_flyby_panel_state", "string", kLinkingBookAt + "picture.states.loop"},
            {"m_h_to_w4_z01_n010", "string", kLinkingBookAt + "to_w4"},
            {"m_flybyFS_panel", "string", kLinkingBookAt + "full"},
            {"m_flybyFS_panel_state", "string", kLinkingBookAt + "full.states.transit"}};
}

class LinkingBookTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n260");
        ai::InitAi_w1();
        // can_transit starts as true so that a fly-by really leaves the node. The deletion test
        // turns it off to keep its transition waiting.
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.z01_n190_elevator", "variable", {{"type", "bool"}})
                     .Add("state.live_action_welkmoor.firstTime_w1_z06_n010", "variable", {{"type", "bool"}})
                     .Add("state.personality_test.player_personality_LinkingBook", "variable", {})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        // The fly-by's destination must exist before the transition ends, as the change of node
        // needs a context to enter.
        Describe(ContextTable("w4_z01_n010").Add("node", "ai", {{"class", "BenchNode"}}));
        Describe(ContextTable("w1_z01_n260").Add("node", "ai", {{"class", "BenchNode"}}));
    }
    // beenThere has to be set before Enter, as it decides whether the book reacts at all. An
    // openFrame other than 20 moves the far end of the rail's range.
    Book& EnterBook(bool beenThere = false, uint32_t openFrame = kLinkingBookOpenFrame)
    {
        ai::VariableSetValue(ResPtr(kBeenThere), beenThere);
        Describe(ContextTable(kLinkingBookNode)
                     .Add("book", "panel", {{"states", "open:30"}})
                     .Add("kf_open", "variable", {{"value", std::to_string(openFrame)}})
                     .Add("rail", "rail")
                     .Add("grab", "geometry")
                     .Add("picture", "panel", {{"states", "loop:4"}})
                     .Add("to_w4", "geometry", {{"distance", "300"}})
                     .Add("full", "panel", {{"states", "transit:4"}})
                     .Add("logic", "ai", {{"class", kLinkingBookNode}, {"init", InitFile(BookKeys()).Text()}}));
        Enter(kLinkingBookNode);
        return Logic<Book>(kLinkingBookAt + "logic");
    }
    static ResPtr At(const std::string& path) { return ResPtr((kLinkingBookAt + path).c_str()); }
    static bool On(const std::string& geometry)
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsEnable(handle);
    }
    static bool Shown(const std::string& geometry)
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsVisible(handle);
    }
    static uint32_t BookFrame() { return ai::VideoGetCurrentFrame(At("book.states.open")); }
    // Returns void because gtest's ASSERT macros need that. A failed ASSERT leaves this method but
    // not the test that called it. The hotspot to_w4 comes on only some frames after the vertex
    // signal, when the book has finished opening, hence the wait.
    void OpenBook(Book& book)
    {
        ASSERT_TRUE(ClickDirect(kLinkingBookAt + "grab").handled);
        ResPtr rail = At("rail");
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
        ASSERT_TRUE(book.IsBookOpened());
        ASSERT_TRUE(RunUntil([&] { return On("to_w4"); }, 100));
    }
};

TEST_F(LinkingBookTest, ReadsItsKeysInOrder)
{
    KeyLog log;
    EnterBook();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(BookKeys()));
}

TEST_F(LinkingBookTest, AfterTheLiveActionTheBookIsInert)
{
    Book& book = EnterBook(true);
    EXPECT_FALSE(ClickDirect(kLinkingBookAt + "grab").handled);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(At("rail")));
    EXPECT_FALSE(On("to_w4"));
    ResPtr rail = At("rail");
    // Even the signal for the end of the rail must not open the book, since the rail was never
    // grabbed.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    EXPECT_FALSE(book.IsBookOpened());
}

// Dragged, the book follows the rail from frame 1 to its open frame; let go
// short of the end it closes again and the rail goes back to its start.
TEST_F(LinkingBookTest, TheBookFollowsTheRailAndClosesWhenLetGo)
{
    Book& book = EnterBook();
    EXPECT_EQ(At("book.states.open").GetPtr(), At("book").Cast<tavik::PanelResource>()->GetCurrentState());
    EXPECT_FALSE(Shown("full"));
    EXPECT_FALSE(On("to_w4"));
    const ClickResult grab = ClickDirect(kLinkingBookAt + "grab");
    EXPECT_TRUE(grab.handled);
    EXPECT_TRUE(grab.stop);
    // From frame 1 to frame 20 there are 19 frames to cover: position 0.5 gives 1 + 9.5 = 10.5 and
    // shows 11, 0.25 gives 1 + 4.75 = 5.75 and shows 6, and 1.0 gives 20. The last pair goes
    // backwards, so the book must also follow the rail towards closed.
    ResPtr rail = At("rail");
    for (const auto& [position, frame] :
         {std::pair{0.5f, 11u}, std::pair{1.0f, kLinkingBookOpenFrame}, std::pair{0.25f, 6u}}) {
        ai::CursorRailSetControlPointPosition(rail, position);
        EXPECT_EQ(frame, BookFrame()) << position;
    }
    ai::CursorRailRelease(rail);
    EXPECT_FALSE(book.IsBookOpened());
    // Waits for the video to stop as well as for frame 1, so the book has really come to rest
    // before the rail is read.
    ASSERT_TRUE(RunUntil([&] { return BookFrame() == 1 && !ai::VideoIsPlaying(At("book.states.open")); }, 100));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(rail));
    EXPECT_FALSE(On("to_w4"));
}

// An open frame of 0 would make the rail's range end below its start: every
// position shows frame 1 instead of a frame far past the video's end.
TEST_F(LinkingBookTest, AnOpenFrameOfZeroShowsFrameOne)
{
    EnterBook(false, 0);
    ClickDirect(kLinkingBookAt + "grab");
    for (float position : {0.0f, 0.5f, 1.0f}) {
        ai::CursorRailSetControlPointPosition(At("rail"), position);
        EXPECT_EQ(1u, BookFrame()) << position;
    }
}

TEST_F(LinkingBookTest, OpenedTheBookShowsThePictureAndTheFlyByLeavesForWorldFour)
{
    Book& book = EnterBook();
    OpenBook(book);
    EXPECT_FALSE(On("grab"));
    // The book ends on the last frame, 30, and not on the open frame, 20, where the rail stops
    // driving it.
    EXPECT_EQ(ai::VideoGetLastFrame(At("book.states.open")), BookFrame());
    EXPECT_EQ(At("picture.states.loop").GetPtr(), At("picture").Cast<tavik::PanelResource>()->GetCurrentState());
    EXPECT_TRUE(ai::VideoIsPlaying(At("picture.states.loop")));
    EXPECT_TRUE(ai::VideoGetLooping(At("picture.states.loop")));
    // Every click counts and replaces the transition before the change.
    ClickDirect(kLinkingBookAt + "to_w4");
    EXPECT_TRUE(Variable<bool>(kElevator));
    EXPECT_TRUE(Shown("full"));
    EXPECT_NE(nullptr, book.CurrentTransition());
    // Clicked again before any frame runs, so the first transition is still there to be replaced.
    // The counter goes to 2, and the later change of node must not add to it.
    ClickDirect(kLinkingBookAt + "to_w4");
    EXPECT_EQ(2u, Variable<uint32_t>(kCounter));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z01_n010"; }, 200));
    EXPECT_EQ(2u, Variable<uint32_t>(kCounter));
}

TEST_F(LinkingBookTest, LeavingDeletesTheTransition)
{
    Book& book = EnterBook();
    OpenBook(book);
    // With transit off the transition can't complete and take the node away, so it still exists
    // when OnDesactivate is called directly.
    ai::VariableSetValue(ResPtr("global.state.game.can_transit"), false);
    ClickDirect(kLinkingBookAt + "to_w4");
    ASSERT_NE(nullptr, book.CurrentTransition());
    book.OnDesactivate();
    EXPECT_EQ(nullptr, book.CurrentTransition());
    // Deleting the transition leaves the count from the click as it was.
    EXPECT_EQ(1u, Variable<uint32_t>(kCounter));
}

} // namespace
} // namespace ai_bench
