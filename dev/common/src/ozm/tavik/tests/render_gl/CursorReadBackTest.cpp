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

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <base/Matrix44.h>

#include <algorithm>

namespace tavik_test {
namespace {

constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kGreen = 0x00FF00u;

// A hand as the demo's is made: a green square in its own vertex colours,
// unlit, through the multi-texture effect whose texture tints it (the game
// gives it the cursor options' colour; here white).
oxa::RefPtr<nevra::Node> VertexColouredHand(float distance, float half,
                                            oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture>& effect)
{
    const oxa::Vector3 corners[] = {
        {-half, distance, -half}, {half, distance, -half}, {half, distance, half}, {-half, distance, half}};
    const oxa::ColorPacked colours[4] = {oxa::ColorPacked(0x00, 0xFF, 0x00, 0xFF), oxa::ColorPacked(0x00, 0xFF, 0x00, 0xFF),
                                         oxa::ColorPacked(0x00, 0xFF, 0x00, 0xFF), oxa::ColorPacked(0x00, 0xFF, 0x00, 0xFF)};
    // One side, the one the eye sees: a faded hand shows each of its faces.
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    oxa::RefPtr<orvo::IndexedTriangleList> square = orvo::IndexedTriangleList::Create();
    square->SetArrayVertexPos(oxa::RefPtr<orvo::ArrayVertexPos>(orvo::ArrayVertexPos::Create(4, corners)).Get());
    square->SetArrayVertexColor(oxa::RefPtr<orvo::ArrayVertexColor>(orvo::ArrayVertexColor::Create(4, colours)).Get());
    const oxa::Vector2 texCoords[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    square->SetArrayVertexTexCoordById(
        0, oxa::RefPtr<orvo::ArrayVertexTexCoord>(orvo::ArrayVertexTexCoord::Create(4, texCoords)).Get());
    square->SetArrayVertexIndex(oxa::RefPtr<orvo::ArrayVertexIndex>(orvo::ArrayVertexIndex::Create(6, indices)).Get());
    effect = static_cast<ozm_shaderlib::EffectMultiTexture_1Texture*>(ozm_shaderlib::EffectMultiTexture_1Texture::Create());
    effect->m_lighting.Set(false);
    effect->m_uvChannel[0].Set(0);
    effect->m_colorOp[0].Set(orvo::TEXTUREOP_MODULATE);
    effect->m_alphaOp[0].Set(orvo::TEXTUREOP_MODULATE);
    oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(square.Get(), effect.Get(), nullptr);
    return NodeOfTask(task.Get(), distance, half);
}

class CursorReadBackTest : public FrameReadBackTest {
protected:
    // Runs one frame with a red wall in the scene right before the eye and
    // the hand (a green square further away) on the cursor layer, drawn by
    // the cursor renderer as the module does, then read back.
    void RunFrame(bool withHand = true)
    {
        tavik::Node description;
        oxa::RefPtr<nevra::Node> wall = MakeSquare(0.5f, 50.0f, oxa::ColorPacked(0xFF, 0x00, 0x00, 0xFF), true);
        oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> tinted;
        oxa::RefPtr<orvo::Texture> white;
        oxa::RefPtr<nevra::Node> hand = m_VertexColoured
                                            ? VertexColouredHand(3.0f, 0.5f, tinted)
                                            : MakeSquare(3.0f, 0.5f, oxa::ColorPacked(0x00, 0xFF, 0x00, 0xFF), true);
        tavik::CursorResource shape;
        tavik::GeometryResource actor;
        if (m_VertexColoured) {
            // As a loaded actor is, with the data its tasks keep.
            actor.Set(hand.Get());
            actor.SetExternalData();
        }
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
            if (m_VertexColoured) {
                white = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT,
                                              nullptr);
                uint8_t* address = nullptr;
                uint32_t pitch = 0, slicePitch = 0;
                white->ModifyBegin(false);
                white->GetImageLODAddress(0, address, pitch, slicePitch);
                for (uint32_t y = 0; address && y < 4; ++y)
                    std::fill_n(reinterpret_cast<uint32_t*>(address + size_t(y) * pitch), 4, 0xFFFFFFFFu);
                white->ModifyEnd();
                tinted->m_texture[0].Set(white.Get());
                renderer->SetCursorActor(&actor);
            }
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
        renderer->SetCursorActor(nullptr);
    }

    bool m_Sprite = false;
    bool m_VertexColoured = false;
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

// The cursor options' opacity reaches a hand drawn in its own vertex
// colours, unlit: full, the hand alone; half, the hand and the red wall
// behind it in equal shares; faint, the wall all but alone. The blend also
// lowers the frame's own alpha, which the read back weighs the colours by:
// the shares are compared, not the levels. One frame a test: the scene is
// set up at the engine's first frame.
class HandOpacityReadBackTest : public CursorReadBackTest,
                                public testing::WithParamInterface<std::tuple<float, float, float>> {};

TEST_P(HandOpacityReadBackTest, TheOpacityFadesAHandInItsOwnVertexColours)
{
    const auto [alpha, greenShare, tolerance] = GetParam();
    m_VertexColoured = true;
    m_Alpha = alpha;
    RunFrame();
    const uint32_t pixel = RgbAt(0.5f, 0.5f);
    const float red = static_cast<float>((pixel >> 16) & 0xFFu), green = static_cast<float>((pixel >> 8) & 0xFFu);
    ASSERT_GT(red + green, 100.0f) << std::hex << pixel;
    EXPECT_NEAR(green / (red + green), greenShare, tolerance) << std::hex << pixel;
    EXPECT_EQ(RgbAt(0.05f, 0.5f), kRed);
}

INSTANTIATE_TEST_SUITE_P(Opacities, HandOpacityReadBackTest,
                         testing::Values(std::make_tuple(1.0f, 1.0f, 0.01f), std::make_tuple(0.5f, 0.5f, 0.03f),
                                         std::make_tuple(0.05f, 0.05f, 0.03f)));

} // namespace
} // namespace tavik_test
