#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_circuit_book_open.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Book = ai::w3_circuit_book_open;

constexpr const char* kCircuitBookNode = "w3_z02_n200";
constexpr const char* kSubNode = "w3_z02_n202";
constexpr const char* kCircuitBookElsewhere = "w3_z02_n010";
const std::string kCircuitBookAt = std::string(kCircuitBookNode) + ".";
const std::string kOpen = kCircuitBookAt + "p_livre.states.p_livre_ouvre_i";
const std::string kClose = kCircuitBookAt + "p_livre.states.p_livre_ferme_f";

// The book with its default names and no init file.
class CircuitBookTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kCircuitBookElsewhere);
        ai::InitAi_w3();
        for (const char* node : {kCircuitBookElsewhere, kSubNode})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
        Describe(ContextTable(kCircuitBookNode)
                     .Add("r_livre", "rail")
                     .Add("h_livre", "geometry")
                     .Add("p_livre", "panel", {{"states", "p_livre_ouvre_i:80 p_livre_ferme_f:20"}})
                     .Add("logic", "ai", {{"class", "w3_circuit_book_open"}}));
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    Book& EnterFrom(const char* from)
    {
        Enter(from);
        Enter(kCircuitBookNode);
        return Logic<Book>(kCircuitBookAt + "logic");
    }
    static ResPtr Rail() { return ResPtr((kCircuitBookAt + "r_livre").c_str()); }
    static bool HotspotOn()
    {
        ResPtr hotspot((kCircuitBookAt + "h_livre").c_str());
        return ai::GeometryIsEnable(hotspot);
    }
    static bool Shows(const std::string& state)
    {
        return ResPtr((kCircuitBookAt + "p_livre").c_str()).Cast<tavik::PanelResource>()->GetCurrentState() ==
               ResPtr(state.c_str()).GetPtr();
    }
    static uint32_t OpenFrame() { return ai::VideoGetCurrentFrame(ResPtr(kOpen.c_str())); }
    static void ReachLastVertex()
    {
        ResPtr rail = Rail();
        const uint32_t vertices = ai::CursorRailGetNumberOfVertices(rail);
        ASSERT_GT(vertices, 0u);
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), vertices - 1, 1.0f);
    }
};

// Arriving from anywhere but the sub-node finds the book ready, its opening
// video bound once to the rail; the video follows the cover, and a cover let
// go half way glides back to the start with the video.
TEST_F(CircuitBookTest, TheCoverFollowsTheRailAndGlidesBackWhenLetGo)
{
    Book& book = EnterFrom(kCircuitBookElsewhere);
    EXPECT_EQ(Book::kReady, book.GetState());
    EXPECT_TRUE(Shows(kOpen));
    ASSERT_EQ(1u, book.RailBinding().Videos().size());
    EXPECT_TRUE(HotspotOn());

    ASSERT_TRUE(ClickDirect(kCircuitBookAt + "h_livre").handled);
    ResPtr rail = Rail();
    ai::CursorRailSetControlPointPosition(rail, 0.5f);
    EXPECT_NEAR(35.0, OpenFrame(), 1.0);
    ai::CursorRailRelease(rail);
    ASSERT_TRUE(RunUntil([&] { return ai::CursorRailGetControlPointPosition(rail) <= 0.0f; }, 300));
    EXPECT_EQ(1u, OpenFrame());
    EXPECT_TRUE(HotspotOn());
    EXPECT_EQ(Book::kReady, book.GetState());
}

// At the rail's last vertex the hotspot shuts at once, the view turns to
// the book and the opening plays on to its end, which takes the player to
// the sub-node (node 202 of zone 2 by default); other vertices do nothing.
TEST_F(CircuitBookTest, TheLastVertexOpensTheBookIntoItsSubNode)
{
    Book& book = EnterFrom(kCircuitBookElsewhere);
    ResPtr rail = Rail();
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 0u, 0.0f);
    EXPECT_EQ(Book::kReady, book.GetState());
    ASSERT_TRUE(ClickDirect(kCircuitBookAt + "h_livre").handled);
    GetJournal().Take();
    ReachLastVertex();
    EXPECT_EQ(Book::kOpening, book.GetState());
    EXPECT_FALSE(HotspotOn());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, ai::AiUserControls::GetInstance().GetMode());
    EXPECT_EQ(1u, GetJournal().Take("lookat  start").size());
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(kOpen.c_str())));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kSubNode; }, 600));
}

// Back from the sub-node the book closes by itself, then is ready again
// with its video bound once.
TEST_F(CircuitBookTest, ReturningFromTheSubNodeClosesTheBook)
{
    Book& book = EnterFrom(kSubNode);
    EXPECT_EQ(Book::kClosing, book.GetState());
    EXPECT_TRUE(Shows(kClose));
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(kClose.c_str())));
    ASSERT_TRUE(RunUntil([&] { return book.GetState() == Book::kReady; }, 300));
    EXPECT_TRUE(Shows(kOpen));
    EXPECT_EQ(1u, book.RailBinding().Videos().size());
    EXPECT_TRUE(ClickDirect(kCircuitBookAt + "h_livre").handled);
}

} // namespace
} // namespace ai_bench
