// One frame of the 3D hand drawn by the cursor renderer on llvmpipe and read
// back.

#include "ReadBackFixture.h"

#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <nevra/Node.h>

#include <base/Matrix44.h>

namespace tavik_test {
namespace {

constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kGreen = 0x00FF00u;

class CursorReadBackTest : public FrameReadBackTest {
protected:
    // Runs one frame with a red wall in the scene right before the eye and
    // the hand (a green square further away) on the cursor layer, drawn by
    // the cursor renderer as the module does, then read back.
    void RunFrame(bool withHand = true)
    {
        tavik::Node description;
        oxa::RefPtr<nevra::Node> wall = MakeSquare(0.5f, 50.0f, oxa::ColorPacked(0xFF, 0x00, 0x00, 0xFF), true);
        oxa::RefPtr<nevra::Node> hand = MakeSquare(3.0f, 0.5f, oxa::ColorPacked(0x00, 0xFF, 0x00, 0xFF), true);
        tavik::CursorResource shape;
        tavik::GeometryResource actor;
        OnFrame(0, [&](uint32_t, uint32_t frame) {
            if (frame != 1)
                return;
            description.AddChildToLayer(0, tavik::Node::LAYER_NODE_GEOMETRY, wall.Get());
            if (withHand) {
                description.AddChildToLayer(0, tavik::Node::LAYER_NODE_CURSOR, hand.Get());
                tavik::CCursorManager::GetSingletonInstance()->SetCursor(new tavik::CCursor3D(&actor, &shape),
                                                                         tavik::CCursorManager::CURSOR_3D);
            }
            description.Activate();
            tavik::CursorRenderer* renderer = tavik::OrvoModuleBase::GetSingletonInstance()->GetCursorRenderer();
            renderer->SetVisibility(true);
            renderer->SetAlpha(m_Alpha);
            if (m_Sprite) {
                // The built-in pointer, large, at the middle of the screen.
                auto* sprite = new tavik::CCursorSprite(oxa::BasicString(), 0.5f, 0.5f);
                sprite->SetPosition(oxa::Vector2(0.5f, 0.5f), oxa::Matrix44::Identity);
                tavik::CCursorManager::GetSingletonInstance()->SetCursor(
                    sprite, tavik::CCursorManager::CURSOR_TARGET_SPRITE);
            }
            tavik::OrvoModuleBase::GetSingletonInstance()->m_SignalBeforeCursor.Connect(m_DrawSlot);
            Engine().Exit();
        });
        TestApplication application;
        application.SetRunning(true);
        ASSERT_TRUE(application.NativeOnRun());
        m_DrawSlot.Disconnect();
        tavik::CCursorManager::GetSingletonInstance()->RemoveCursor(tavik::CCursorManager::CURSOR_3D);
        tavik::CCursorManager::GetSingletonInstance()->RemoveCursor(tavik::CCursorManager::CURSOR_TARGET_SPRITE);
        description.Deactivate();
        ASSERT_GT(m_Width, 8u);
        ASSERT_GT(m_Height, 8u);
    }

    // The cursor pass where the module runs it, read back before the frame is
    // presented; the module's own pass then has nothing more to show.
    void OnDrawCursor()
    {
        m_DrawSlot.Disconnect();
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        tavik::CursorRenderer* renderer = module->GetCursorRenderer();
        renderer->RenderCursor(module->GetSceneVisitor());
        ReadBackBuffer();
        renderer->SetVisibility(false);
    }

    bool m_Sprite = false;
    float m_Alpha = 1.0f;
    oxa::DescArg0<void>::FunctionMember<CursorReadBackTest> m_DrawSlot{this, &CursorReadBackTest::OnDrawCursor};
};

// The scene's wall stands nearer than the hand, yet the hand is drawn over
// it: the scene's depth is cleared first.
TEST_F(CursorReadBackTest, TheHandIsDrawnOverTheScene)
{
    RunFrame();
    EXPECT_EQ(RgbAt(0.5f, 0.5f), kGreen);
    // Beside the hand, inside the letter box of the wide screen.
    EXPECT_EQ(RgbAt(0.05f, 0.5f), kRed);
    EXPECT_EQ(RgbAt(0.95f, 0.6f), kRed);
}

// Without a hand on the cursor layer the cursor manager's sprite is drawn in
// its place, over the scene and faded as the hand would be; with a hand, the
// hand alone.
TEST_F(CursorReadBackTest, WithoutAHandTheSpriteIsDrawnInItsPlace)
{
    m_Sprite = true;
    RunFrame(false);
    // The pointer's dot at the cursor point, the scene beside the pointer.
    EXPECT_EQ(RgbAt(0.5f, 0.5f), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(0.05f, 0.5f), kRed);
}

TEST_F(CursorReadBackTest, TheSpriteFadesWithTheHandsAlpha)
{
    m_Sprite = true;
    m_Alpha = 0.0f;
    RunFrame(false);
    EXPECT_EQ(RgbAt(0.5f, 0.5f), kRed);
}

TEST_F(CursorReadBackTest, WithAHandTheSpriteIsNotDrawn)
{
    m_Sprite = true;
    RunFrame(true);
    EXPECT_EQ(RgbAt(0.5f, 0.5f), kGreen);
}

} // namespace
} // namespace tavik_test
