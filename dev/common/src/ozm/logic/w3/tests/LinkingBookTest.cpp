#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z01_n271.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using LinkingBook = ai::w3_z01_n271;

constexpr const char* kBookNode = "w3_z01_n271";
constexpr const char* kLinkingBookElsewhere = "w3_z01_n270";
constexpr const char* kDestination = "w1_z06_n010";
// The opening video: 40 frames, the rail's travel ending at frame 30.
constexpr uint32_t kTravelEnd = 30;
const std::string kLinkingBookAt = std::string(kBookNode) + ".";

ResPtr AtLinkingBook(const std::string& path) { return ResPtr((kLinkingBookAt + path).c_str()); }

KeyTable LinkingBookKeys()
{
    return {{"m_rail_book", "string", kLinkingBookAt + "rail"},
            {"m_hotspotRailBook", "string", kLinkingBookAt + "cover"},
            {"m_linking_book_panel", "string", kLinkingBookAt + "book"},
            {"m_flyby_panel", "string", kLinkingBookAt + "page"},
            {"m_flyby_fullscreen_panel", "string", kLinkingBookAt + "full"},
            {"m_linking_book_panel_state", "string", kLinkingBookAt + "book.states.open"},
            {"m_flyby_panel_state", "string", kLinkingBookAt + "page.states.loop"},
            {"m_flyby_fullscreen_panel_state", "string", kLinkingBookAt + "full.states.go"},
            {"m_linking_book_panel_state_kf", "string", kLinkingBookAt + "kf_travel"},
            {"m_h_to_w1_z06_n010", "string", kLinkingBookAt + "link"}};
}

class LinkingBookTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kLinkingBookElsewhere);
        ai::InitAi_w3();
        Describe(ContextTable("global")
                     .Add("state.personality_test.player_personalityLB_w3_z01_n271_Welkmoor", "variable",
                          {{"type", "bool"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        for (const char* node : {kLinkingBookElsewhere, kDestination})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
        Describe(ContextTable(kBookNode)
                     .Add("rail", "rail")
                     .Add("cover", "geometry")
                     .Add("book", "panel", {{"states", "open:40"}})
                     .Add("page", "panel", {{"states", "loop:10"}})
                     .Add("full", "panel", {{"states", "go:10"}})
                     .Add("kf_travel", "variable", {{"type", "u32"}, {"value", std::to_string(kTravelEnd)}})
                     .Add("link", "geometry")
                     .Add("logic", "ai", {{"class", kBookNode}, {"init", InitFile(LinkingBookKeys()).Text()}}));
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    LinkingBook& EnterBook()
    {
        Enter(kLinkingBookElsewhere);
        Enter(kBookNode);
        return Logic<LinkingBook>(kLinkingBookAt + "logic");
    }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle = AtLinkingBook(geometry);
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle = AtLinkingBook(geometry);
        return ai::GeometryIsVisible(handle);
    }
    static uint32_t BookFrame() { return ai::VideoGetCurrentFrame(AtLinkingBook("book.states.open")); }
    static bool BookPlaying() { return ai::VideoIsPlaying(AtLinkingBook("book.states.open")); }
    static void AtVertex(uint32_t vertex)
    {
        ResPtr rail = AtLinkingBook("rail");
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), vertex, 1.0f);
    }
    static uint32_t CursorStateOver(const std::string& geometry)
    {
        ResPtr handle = AtLinkingBook(geometry);
        const auto* data = static_cast<ai::GeometryUserData*>(ai::UserDataHolderGetUserData(handle));
        return data ? static_cast<uint32_t>(data->GetContextualCursorState()) : 0u;
    }
    // The cover dragged to its last vertex and the opening played out.
    void OpenTheBook()
    {
        ASSERT_TRUE(ClickDirect(kLinkingBookAt + "cover").handled);
        Drag(kLinkingBookAt + "rail", 1.0f, false);
        AtVertex(ai::CursorRailGetNumberOfVertices(AtLinkingBook("rail")) - 1);
        ASSERT_TRUE(RunUntil([] { return !BookPlaying(); }, 200));
    }
};

TEST_F(LinkingBookTest, ReadsItsKeysInOrder)
{
    LinkingBook& book = EnterBook();
    KeyLog log;
    ReadInit(book, InitFile(LinkingBookKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LinkingBookKeys()));
}

// Each visit finds the link shut and the full-screen fly-by hidden; the
// cover's video follows the rail up to its key frame, and a cover let go
// short of the last vertex (at the vertex before it too) falls shut and its
// rail goes back to the start.
TEST_F(LinkingBookTest, ACoverLetGoEarlyFallsShut)
{
    LinkingBook& book = EnterBook();
    EXPECT_FALSE(Enabled("link"));
    EXPECT_FALSE(Visible("full"));
    EXPECT_EQ(4u, CursorStateOver("cover"));
    EXPECT_EQ(10u, CursorStateOver("link"));

    ASSERT_TRUE(ClickDirect(kLinkingBookAt + "cover").handled);
    Drag(kLinkingBookAt + "rail", 0.5f, false);
    EXPECT_NEAR(15.5, BookFrame(), 1.0);
    Drag(kLinkingBookAt + "rail", 1.0f, false);
    EXPECT_EQ(kTravelEnd, BookFrame());
    AtVertex(ai::CursorRailGetNumberOfVertices(AtLinkingBook("rail")) - 2);
    EXPECT_FALSE(book.IsBookOpen());
    ai::CursorRailRelease(AtLinkingBook("rail"));
    EXPECT_TRUE(BookPlaying());
    ASSERT_TRUE(RunUntil([] { return !BookPlaying(); }, 200));
    EXPECT_EQ(1u, BookFrame());
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(AtLinkingBook("rail")));
    EXPECT_FALSE(Enabled("link"));
    EXPECT_TRUE(Enabled("cover"));
}

// The last vertex opens the book for the visit: the rail is let go and
// cannot be grabbed again, the opening plays on from its key frame, and then
// the page loops its fly-by and the link opens. Every visit starts shut.
TEST_F(LinkingBookTest, TheLastVertexOpensTheBookForTheVisit)
{
    LinkingBook& book = EnterBook();
    ASSERT_TRUE(ClickDirect(kLinkingBookAt + "cover").handled);
    Drag(kLinkingBookAt + "rail", 1.0f, false);
    AtVertex(ai::CursorRailGetNumberOfVertices(AtLinkingBook("rail")) - 1);
    EXPECT_TRUE(book.IsBookOpen());
    EXPECT_FALSE(Enabled("cover"));
    EXPECT_TRUE(BookPlaying());
    EXPECT_EQ(kTravelEnd, BookFrame());
    EXPECT_FALSE(Enabled("link"));
    ASSERT_TRUE(RunUntil([] { return !BookPlaying(); }, 200));
    EXPECT_EQ(40u, BookFrame());
    EXPECT_TRUE(ai::VideoIsPlaying(AtLinkingBook("page.states.loop")));
    EXPECT_TRUE(ai::VideoGetLooping(AtLinkingBook("page.states.loop")));
    EXPECT_TRUE(Enabled("link"));
    EXPECT_TRUE(book.IsBookOpen());

    LinkingBook& again = EnterBook();
    EXPECT_FALSE(again.IsBookOpen());
    EXPECT_FALSE(Enabled("link"));
    EXPECT_TRUE(Enabled("cover"));
}

// The link shows the fly-by full screen, leaves the click to others, writes
// the personality answer and flies the player to world 1.
TEST_F(LinkingBookTest, TheLinkFliesThePlayerToWorldOne)
{
    LinkingBook& book = EnterBook();
    OpenTheBook();
    EXPECT_EQ(nullptr, book.GetTransition());
    const ClickResult click = ClickDirect(kLinkingBookAt + "link");
    EXPECT_FALSE(click.handled);
    EXPECT_TRUE(Visible("full"));
    EXPECT_NE(nullptr, book.GetTransition());
    EXPECT_TRUE(Variable<bool>(LinkingBook::kPersonalityVariable));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kDestination; }, 300));
}

// Each click writes the answer again and makes the node's one transition
// anew, the previous one deleted first, and the last one flies the player
// on.
TEST_F(LinkingBookTest, EachClickReplacesTheTransition)
{
    LinkingBook& book = EnterBook();
    OpenTheBook();
    for (int click = 0; click < 2; ++click) {
        ai::VariableSetValue(ResPtr(LinkingBook::kPersonalityVariable), false);
        ClickDirect(kLinkingBookAt + "link");
        EXPECT_TRUE(Variable<bool>(LinkingBook::kPersonalityVariable)) << click;
        EXPECT_NE(nullptr, book.GetTransition()) << click;
    }
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kDestination; }, 300));
}

// Deactivation deletes the transition, and with it the flight: nothing
// carries the player on afterwards.
TEST_F(LinkingBookTest, DeactivationEndsTheFlight)
{
    LinkingBook& book = EnterBook();
    OpenTheBook();
    ClickDirect(kLinkingBookAt + "link");
    book.OnDesactivate();
    EXPECT_EQ(nullptr, book.GetTransition());
    Run(60);
    EXPECT_EQ(kBookNode, CurrentNode());
}

} // namespace
} // namespace ai_bench
