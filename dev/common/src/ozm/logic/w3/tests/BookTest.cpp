/*
 * Drives the book through its rail and checks the panel state, the frame shown, the hotspot and
 * the node reached. The fixture describes the book's node and its close-up, and EnterBook enters
 * the first with a chosen last node, on which the opening state depends. From there a drag that
 * ends short must glide back, the last vertex must open the book and lead to the close-up, and a
 * return from the close-up must play the closing state before the book can be grabbed again.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z04_n150.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Book = ai::w3_z04_n150;

const std::string kBookAt = "w3_z04_n150.";
// Both the value of the half variable and the frame expected once the rail reaches its end, so the
// two cannot drift apart.
constexpr uint32_t kHalfOpen = 11;

// Used twice: as the text of the init file and as the list that EnterBook compares with the keys
// actually read.
KeyTable BookKeys()
{
    return {{"m_book_panel", "string", kBookAt + "book"},
            {"m_book_panel_state_open", "string", kBookAt + "book.states.open"},
            {"m_book_panel_state_open_kf_half", "string", kBookAt + "half"},
            {"m_book_panel_state_close", "string", kBookAt + "book.states.close"},
            {"m_book_rail", "string", kBookAt + "rail"},
            {"m_book_rail_hotspot", "string", kBookAt + "grab"}};
}

class BookTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w3_z04_n151");
        // The classes are registered before the zlogic row below names one of them.
        ai::InitAi_w3();
        Describe(ContextTable("global")
                     .Add("state.game.last_node", "variable", {{"type", "string"}})
                     .Add("state.zip.has_use_zip", "variable", {{"type", "bool"}}));
        Describe(ContextTable("w3_z04_n151").Add("node", "ai", {{"class", "BenchNode"}}));
        Describe(ContextTable("w3_z04_n150")
                     .Add("book", "panel", {{"states", "open:21 close:8"}})
                     .Add("half", "variable", {{"value", std::to_string(kHalfOpen)}})
                     .Add("rail", "rail")
                     .Add("grab", "geometry", {{"distance", "40"}})
                     .Add("zlogic", "ai", {{"class", "w3_z04_n150"}, {"init", InitFile(BookKeys()).Text()}}));
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    // The book entered as if arriving from `lastNode`: the entry writes the
    // node left, so the activation runs again with the name given.
    Book& EnterBook(const char* lastNode)
    {
        // The log has to exist before Enter, because the init file is read during the entry.
        KeyLog log;
        Enter("w3_z04_n150");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(BookKeys()));
        ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString(lastNode));
        Book& book = Logic<Book>(kBookAt + "zlogic");
        book.OnActivate();
        return book;
    }
    // Emits the rail's vertex signal directly, with index 2 and position 1.0, so a test can report
    // the last vertex without depending on where a drag ended.
    static void ReachLastVertex()
    {
        ResPtr rail((kBookAt + "rail").c_str());
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2u, 1.0f);
    }
    static std::string PanelState()
    {
        // With no current state the result is an empty string, so a comparison fails with a
        // message instead of dereferencing null.
        const tavik::Resource* state =
            ResPtr((kBookAt + "book").c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? std::string(state->GetName()) : std::string();
    }
    static bool HotspotOn()
    {
        ResPtr grab((kBookAt + "grab").c_str());
        return ai::GeometryIsEnable(grab);
    }
    static uint32_t OpenFrame() { return ai::VideoGetCurrentFrame(ResPtr((kBookAt + "book.states.open").c_str())); }
    static float Rail() { return ai::CursorRailGetControlPointPosition(ResPtr((kBookAt + "rail").c_str())); }
};

TEST_F(BookTest, ADragShortOfTheEndGlidesBackAndRewindsTheBook)
{
    const Book& book = EnterBook("w3_z04_n140");
    EXPECT_EQ("open", PanelState());
    EXPECT_TRUE(HotspotOn());
    ASSERT_TRUE(ClickDirect(kBookAt + "grab").handled);
    Drag(kBookAt + "rail", 0.5f, false);
    // Halfway along the rail is halfway between frames 1 and 11: 1 + 0.5 * (11 - 1) = 6.
    EXPECT_EQ(6u, OpenFrame()) << "the drag covers frames 1 to the half-open one";
    // Without the false passed above, this call ends the drag at 0.9, short of the last vertex,
    // and the glide back to 0 follows.
    Drag(kBookAt + "rail", 0.9f);
    EXPECT_FALSE(book.IsOpened());
    EXPECT_TRUE(RunUntil([] { return Rail() == 0.0f; }, 200));
    EXPECT_EQ(1u, OpenFrame());
    EXPECT_TRUE(HotspotOn());
}

TEST_F(BookTest, TheLastVertexOpensTheBookWhichLeadsToItsCloseUp)
{
    const Book& book = EnterBook("w3_z04_n140");
    ASSERT_TRUE(ClickDirect(kBookAt + "grab").handled);
    Drag(kBookAt + "rail", 1.0f, false);
    ResPtr rail((kBookAt + "rail").c_str());
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 1u, 0.5f);
    EXPECT_FALSE(book.IsOpened()) << "a vertex before the last";
    ReachLastVertex();
    EXPECT_TRUE(book.IsOpened());
    EXPECT_FALSE(HotspotOn());
    // The full drag had already brought the video here, as 1 + 1.0 * (11 - 1) = 11, and opening
    // must not jump away from it.
    EXPECT_EQ(kHalfOpen, OpenFrame());
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr((kBookAt + "book.states.open").c_str()))) << "on from the half-open frame";
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, ai::AiUserControls::GetInstance().GetMode());
    GetJournal().Take();
    EXPECT_TRUE(RunUntil([] { return CurrentNode() == "w3_z04_n151"; }, 100));
}

TEST_F(BookTest, ComingBackFromTheCloseUpTheBookClosesFirst)
{
    struct Case {
        const char* lastNode;
        bool closes;
    };
    // Only the exact name of the close-up counts: w3_z04_n1510 merely begins with it and
    // w3_z04_n15 is merely its beginning, so a prefix match in either direction would fail here.
    for (const Case& c : {Case{"w3_z04_n151", true}, Case{"w3_z04_n1510", false}, Case{"w3_z04_n15", false}}) {
        SCOPED_TRACE(c.lastNode);
        EnterBook(c.lastNode);
        EXPECT_EQ(c.closes ? "close" : "open", PanelState());
        EXPECT_EQ(!c.closes, HotspotOn());
        if (c.closes) {
            Step();
            EXPECT_TRUE(ai::VideoIsPlaying(ResPtr((kBookAt + "book.states.close").c_str())));
            // The hotspot stays off while the 8-frame closing state runs, and its return marks the
            // end of the closing.
            ASSERT_TRUE(RunUntil([] { return HotspotOn(); }, 100));
            EXPECT_EQ("open", PanelState()) << "ready to open again";
        }
        // Leaves the book so that the next case enters it afresh.
        Enter("w3_z04_n151");
    }
}

} // namespace
} // namespace ai_bench
