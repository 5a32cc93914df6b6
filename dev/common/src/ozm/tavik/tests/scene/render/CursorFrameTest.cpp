#include <ozm_tavik_test/RenderModuleFixture.h>

#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/GeometryResource.h>

namespace tavik_render_test {
namespace {

using tavik::CCursor3D;
using tavik::Node;

class CursorFrameTest : public RenderModuleFixture {
protected:
    void SetUp() override
    {
        RenderModuleFixture::SetUp();
        Start();
    }

    void Frame()
    {
        Log().TakeCalls();
        EXPECT_TRUE(Module().DoFrame());
    }

    // The device's clears and the draws, with the states that reached the
    // device with each draw.
    static Calls ClearsAndDraws() { return DrawsAndStates(true); }

    tavik::CursorRenderer& Renderer() { return *Module().GetCursorRenderer(); }
};

// Depth only first (no colour writes, unlit), then lit against it, after the
// scene's depth is cleared; the culling follows the hand's side.
TEST_F(CursorFrameTest, TheHandIsDrawnTwiceOnItsLayerCulledBySide)
{
    AddTagged(0, Node::LAYER_NODE_CURSOR, 13, 5.0f);
    Frame();
    // States reach the device only when they change: culling, depth test
    // and depth writes are the device's own already.
    EXPECT_EQ(ClearsAndDraws(), (Calls{"Device::Clear 7 back back", "Device::Clear 6 back back",
                                       "#13 ColorMask 0 AlphaTest 0", "#13 lit ColorMask 4294967295 AlphaTest 1"}));

    tavik::CursorResource description;
    tavik::GeometryResource hand;
    tavik::CCursorManager* cursors = tavik::CCursorManager::GetSingletonInstance();
    cursors->SetCursor(new CCursor3D(&hand, &description), tavik::CCursorManager::CURSOR_3D);
    cursors->Cursor3DSetSide(CCursor3D::HAND_LEFT);
    Frame();
    EXPECT_EQ(ClearsAndDraws(), (Calls{"Device::Clear 7 back back", "Device::Clear 6 back back",
                                       "#13 Cull 2 ColorMask 0 AlphaTest 0", "#13 lit ColorMask 4294967295 AlphaTest 1"}));
    // The side lives in the description: the next frame culls the other way.
    EXPECT_FALSE(description.m_rightHand);
    cursors->Cursor3DSetSide(CCursor3D::HAND_RIGHT);
    Frame();
    EXPECT_EQ(ClearsAndDraws(), (Calls{"Device::Clear 7 back back", "Device::Clear 6 back back",
                                       "#13 Cull 1 ColorMask 0 AlphaTest 0", "#13 lit ColorMask 4294967295 AlphaTest 1"}));
    cursors->RemoveCursor(tavik::CCursorManager::CURSOR_3D);
}

TEST_F(CursorFrameTest, HiddenOrEmptyTheCursorLayerCostsNothing)
{
    // Nothing on the cursor layer: the scene's depth is not cleared.
    Frame();
    EXPECT_EQ(ClearsAndDraws(), (Calls{"Device::Clear 7 back back"}));

    AddTagged(0, Node::LAYER_NODE_CURSOR, 13, 5.0f);
    Renderer().SetVisibility(false);
    EXPECT_FALSE(Renderer().IsVisible());
    Frame();
    EXPECT_EQ(ClearsAndDraws(), (Calls{"Device::Clear 7 back back"}));
    Renderer().SetVisibility(true);
    Frame();
    EXPECT_EQ(ClearsAndDraws().size(), 4u);
}

TEST_F(CursorFrameTest, AlphaIsKeptAndReachesOnlyAnInstalledHand)
{
    tavik::GeometryResource hand;
    Renderer().SetAlpha(0.25f);
    EXPECT_EQ(Renderer().GetAlpha(), 0.25f);
    Renderer().SetCursorActor(&hand);
    EXPECT_EQ(Renderer().GetCursorActor(), &hand);
    // A hand installed later gets the alpha with the next call only.
    EXPECT_NE(hand.GetBlendAlpha(), 0.25f);
    Renderer().SetAlpha(0.5f);
    EXPECT_EQ(Renderer().GetAlpha(), 0.5f);
    Renderer().SetCursorActor(nullptr);
}

} // namespace
} // namespace tavik_render_test
